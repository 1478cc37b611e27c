#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "charset.h"

class HostEncoding;

enum class TextEncoding { utf8, cp866 };

// A text as read from an image (Agat codes) as it goes out, appended to `out`: UTF-8 or code
// page 866, with LF line ends unless CR LF are wanted.
void appendOutputText(std::span<const std::uint8_t> agatText, TextEncoding encoding, bool crlf,
                      std::string& out);

// A name or title of the image for a listing: control codes that the Agat stores in names
// are shown as the pictures of a PC screen, so that no byte of an image can steer the
// terminal.
std::string shownName(const HostEncoding& encoding, std::string_view cp866Name);

#pragma once

#include <string>
#include <string_view>

#include "text_decoding.h"

class HostEncoding;

// A name or title of the image for a listing, so that no byte of an image can steer the
// terminal: in UTF-8 each control code (0x00-0x1F, 0x7F) is its Unicode control picture,
// U+2400 + code (U+2421 for 0x7F); in code page 866 BEL, LF and CR, the control codes an
// Agat name can hold, are "?".
std::string shownName(const HostEncoding& encoding, std::string_view cp866Name);

#pragma once

#include <string>
#include <string_view>

// The texts and names agat writes out are converted by the volume library, as the
// extractor's are.
#include "text_decoding.h"

class HostEncoding;

// A name or title of the image for a listing: control codes that the Agat stores in names
// are shown as the pictures of a PC screen, so that no byte of an image can steer the
// terminal.
std::string shownName(const HostEncoding& encoding, std::string_view cp866Name);

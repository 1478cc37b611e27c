#pragma once

#include <string>

#include "text_decoding.h"

class Volume;
struct StoredFile;

// How a file goes out: its stored bytes as they are, or its text in an encoding and with
// the line ends asked for.
struct OutputForm {
    bool raw = false;
    TextEncoding encoding = TextEncoding::utf8;
    bool crlf = false;
};

// A file of the volume as it goes out.
std::string contentOf(Volume& volume, const StoredFile& file, const OutputForm& form);

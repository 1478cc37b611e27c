#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How many of the bytes a terminal sent make up its first key. Arrows and function keys
// send escape sequences (ESC [ ... final, ESC O x), letters beyond ASCII send several
// UTF-8 bytes; each is one key.
std::size_t firstKeyLength(std::string_view bytes);

// The bytes without the escape sequences of arrows, function keys and Alt with a key: a
// terminal in line mode puts them into the line, where they mean nothing to a name.
std::string withoutEscapeSequences(std::string_view bytes);

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

void append(std::string& out, char32_t character);

// One decoded character: its value and the bytes it took. A byte that does not start
// a well-formed sequence is taken alone and decodes to INVALID.
struct Decoded {
    char32_t character;
    std::size_t length;
};
constexpr char32_t INVALID = 0xFFFFFFFF;

Decoded decodeFirst(std::string_view text);

// Whether every byte of the text belongs to a well-formed sequence.
bool isWellFormed(std::string_view text);

// UTF-8 and UTF-16, the form Windows takes paths and console text in. What cannot be
// converted (bytes that are not UTF-8, a lone surrogate) becomes U+FFFD.
std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view text);

}  // namespace utf8

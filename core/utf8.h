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

}  // namespace utf8

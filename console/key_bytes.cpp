/*
 * Measures the escape sequence at the front of terminal input; skipping one key and stripping a
 * line both rest on that measure, so they agree on where a key ends.
 */
#include "key_bytes.h"

#include "utf8.h"

namespace {

constexpr char ESC = '\x1b';

bool isFinalByte(char c) {
    return c >= 0x40 && c <= 0x7E;
}

// Expects ESC in front. A sequence cut short counts as far as it goes: ESC [ 1 ; 5 C gives 6, ESC
// [ 1 gives 3.
std::size_t escapeSequenceLength(std::string_view bytes) {
    if (bytes.size() < 2) return 1;
    if (bytes[1] == 'O') return bytes.size() >= 3 ? 3 : 2;
    if (bytes[1] != '[') return 2;  // Alt with a key
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        if (isFinalByte(bytes[i])) return i + 1;
    }
    return bytes.size();
}

}  // namespace

std::string withoutEscapeSequences(std::string_view bytes) {
    std::string kept;
    while (!bytes.empty()) {
        const std::size_t length = bytes[0] == ESC ? escapeSequenceLength(bytes) : 1;
        if (bytes[0] != ESC) kept += bytes[0];
        bytes.remove_prefix(length);
    }
    return kept;
}

std::size_t firstKeyLength(std::string_view bytes) {
    if (bytes.empty()) return 0;
    if (bytes[0] == ESC) return escapeSequenceLength(bytes);
    return utf8::decodeFirst(bytes).length;
}

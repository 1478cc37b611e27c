/*
 * The line and title messages wrap one description of the character, which falls back to its
 * number when it cannot be shown; the total needs only the count.
 */
#include "unstorable_text.h"

#include <cstdio>

#include "cp866.h"
#include "text_for_agat.h"
#include "utf8.h"

namespace {

std::string hex(unsigned value, int digits) {
    char text[16];
    // The width is a minimum: 0x9 in four digits gives 0009, while 0x1F600 keeps all five.
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

constexpr const char* NO_CODE = " has no Agat code";
constexpr const char* LOSSY_HINT = "; --lossy stores substitutes";

}  // namespace

std::string describeUnstorable(const Unstorable& found, bool terminalIsUtf8) {
    if (found.character == utf8::INVALID) {
        // The closing comma lets NO_CODE follow on: "the byte 0xFF, not UTF-8, has no Agat code".
        return "the byte 0x" + hex(found.byte, 2) + ", not UTF-8,";
    }
    // Control characters, C1 ones included, are never sent to the terminal: only their number.
    const char32_t c = found.character;
    const bool visible = c >= 0x20 && !(c >= 0x7F && c < 0xA0);
    const std::uint8_t code = unicodeToCp866(c);
    std::string shown;
    if (visible && terminalIsUtf8) {
        utf8::append(shown, c);
    } else if (visible && code != '?') {
        shown = std::string(1, char(code));
    }
    const std::string number = "U+" + hex(unsigned(c), 4);
    return shown.empty() ? number : "\"" + shown + "\" (" + number + ")";
}

std::string unstorableOnLine(const Unstorable& found, bool terminalIsUtf8) {
    return "line " + std::to_string(found.line) + ": " + describeUnstorable(found, terminalIsUtf8) +
           NO_CODE;
}

std::string unstorableInTitle(const Unstorable& found, bool terminalIsUtf8, bool single) {
    return describeUnstorable(found, terminalIsUtf8) + NO_CODE + (single ? LOSSY_HINT : "");
}

std::string unstorableTotal(const TextForAgat& text) {
    const bool one = text.unstorableCount == 1;
    // The verb changes with the noun: "1 character in all has".
    return std::to_string(text.unstorableCount) +
           (one ? " character in all has" : " characters in all have") + " no Agat code" +
           LOSSY_HINT;
}

#include "unstorable_report.h"

#include <cstdio>

#include "cp866.h"
#include "text_for_agat.h"
#include "tool_context.h"
#include "utf8.h"

namespace {

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// The character as the terminal can show it, and its number, which says what it is even
// where the terminal shows nothing: "«" (U+00AB), U+0009, or the byte that is not UTF-8.
std::string described(const ToolContext& tool, const Unstorable& found) {
    if (found.character == utf8::INVALID)
        return "the byte 0x" + hex(found.byte, 2) + ", not UTF-8,";
    std::string shown;
    const bool visible = found.character >= 0x20 && found.character != 0x7F;
    if (visible && tool.terminal.isUtf8()) {
        utf8::append(shown, found.character);
    } else if (visible && unicodeToCp866(found.character) != '?') {
        shown = std::string(1, char(unicodeToCp866(found.character)));
    }
    const std::string number = "U+" + hex(unsigned(found.character), 4);
    return shown.empty() ? number : "\"" + shown + "\" (" + number + ")";
}

}  // namespace

void reportUnstorable(ToolContext& tool, const std::string& path, const TextForAgat& text) {
    for (const Unstorable& found : text.unstorable) {
        tool.diagnose(path, "line " + std::to_string(found.line) + ": " + described(tool, found) +
                                " has no Agat code");
    }
    const bool one = text.unstorableCount == 1;
    tool.diagnose(path, std::to_string(text.unstorableCount) +
                            (one ? " character in all has" : " characters in all have") +
                            " no Agat code; --lossy stores substitutes");
}

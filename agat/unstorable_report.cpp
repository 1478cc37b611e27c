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
    if (found.character == utf8::INVALID) {
        return "the byte 0x" + hex(found.byte, 2) + ", not UTF-8,";
    }
    // Control characters, C1 ones included, are never sent to the terminal: only their number.
    const char32_t c = found.character;
    const bool visible = c >= 0x20 && !(c >= 0x7F && c < 0xA0);
    const std::uint8_t code = unicodeToCp866(c);
    std::string shown;
    if (visible && tool.terminal.isUtf8()) {
        utf8::append(shown, c);
    } else if (visible && code != '?') {
        shown = std::string(1, char(code));
    }
    const std::string number = "U+" + hex(unsigned(c), 4);
    return shown.empty() ? number : "\"" + shown + "\" (" + number + ")";
}

constexpr const char* NO_CODE = " has no Agat code";
constexpr const char* LOSSY_HINT = "; --lossy stores substitutes";

void reportCount(ToolContext& tool, const std::string& subject, const TextForAgat& text) {
    const bool one = text.unstorableCount == 1;
    tool.diagnose(subject, std::to_string(text.unstorableCount) +
                               (one ? " character in all has" : " characters in all have") +
                               " no Agat code" + LOSSY_HINT);
}

}  // namespace

void reportUnstorable(ToolContext& tool, const std::string& path, const TextForAgat& text) {
    for (const Unstorable& found : text.unstorable) {
        tool.diagnose(
            path, "line " + std::to_string(found.line) + ": " + described(tool, found) + NO_CODE);
    }
    reportCount(tool, path, text);
}

void reportUnstorableTitle(ToolContext& tool, const TextForAgat& title) {
    const std::string subject = "--title";
    if (title.unstorableCount == 1) {
        tool.diagnose(subject, described(tool, title.unstorable.front()) + NO_CODE + LOSSY_HINT);
        return;
    }
    for (const Unstorable& found : title.unstorable) {
        tool.diagnose(subject, described(tool, found) + NO_CODE);
    }
    reportCount(tool, subject, title);
}

/*
 * Builds the wording for characters that cannot be stored and returns it as strings, leaving the
 * output to the caller. describeUnstorable names one character, and the line, title and name
 * messages wrap its result in their own grammar. The records they walk may be fewer than the
 * characters counted, so totals and the choice between singular and plural come from the separate
 * count.
 */
#include "unstorable_words.h"

#include <cstdio>

#include "cp866.h"
#include "store_operation.h"
#include "text_for_agat.h"
#include "utf8.h"

namespace {

// `digits` is a minimum width, not a limit: with 4, 0x451 gives 0451 and 0x1F600 keeps all five
// digits.
std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

constexpr const char* NO_CODE = " has no Agat code";
constexpr const char* LOSSY_HINT = "; --lossy stores substitutes";

// A title is one line, so its characters are named without one.
std::string unstorableInTitle(const Unstorable& found, bool terminalIsUtf8, bool single) {
    return describeUnstorable(found, terminalIsUtf8) + NO_CODE + (single ? LOSSY_HINT : "");
}

}  // namespace

std::string describeUnstorable(const Unstorable& found, bool terminalIsUtf8) {
    if (found.character == utf8::INVALID) {
        // The comma at the end closes the aside, since NO_CODE may follow directly.
        return "the byte 0x" + hex(found.byte, 2) + ", not UTF-8,";
    }
    // Control characters, C1 ones included, are never sent to the terminal: only their number.
    const char32_t c = found.character;
    const bool visible = c >= 0x20 && !(c >= 0x7F && c < 0xA0);
    // A result of '?' is taken as no code, so on a terminal that is not UTF-8 such a character is
    // named by number alone.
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

std::string unstorableTotal(std::uint64_t count) {
    return std::to_string(count) +
           (count == 1 ? " character in all has" : " characters in all have") + " no Agat code" +
           LOSSY_HINT;
}

std::string textUnstorableTotal(const PreparedText& text) {
    const std::string encoding = text.encoding == TextEncoding::utf8 ? "UTF-8" : "code page 866";
    std::string why = ", as --encoding says";
    if (text.choice == EncodingChoice::detected) {
        why = text.firstNonUtf8Line == 0 ? ", since it is well-formed UTF-8"
                                         : ", since line " + std::to_string(text.firstNonUtf8Line) +
                                               " is not UTF-8 (--encoding utf-8 reads it as UTF-8)";
    }
    return unstorableTotal(text.unstorableCount) + "; read as " + encoding + why;
}

std::string unstorableInName(const PreparedText& text, bool terminalIsUtf8, bool fromPath) {
    std::string said;
    for (const Unstorable& found : text.unstorable) {
        if (!said.empty()) said += ", ";
        said += describeUnstorable(found, terminalIsUtf8);
    }
    // With 5 counted and 3 recorded this adds " and 2 more"; the subtraction is unsigned, so the
    // count must not be below the number recorded.
    const std::uint64_t more = text.unstorableCount - text.unstorable.size();
    if (more > 0) said += " and " + std::to_string(more) + " more";
    const bool single = text.unstorableCount == 1;
    said += fromPath ? " in its name" : "";
    said += single ? " has no Agat code" : " have no Agat code";
    if (fromPath)
        return said + "; --as gives another name, --lossy " +
               (single ? "a substitute" : "substitutes");
    return said + "; --lossy stores " + (single ? "a substitute" : "substitutes");
}

std::vector<std::string> titleProblems(const VolumeTitle& title, bool terminalIsUtf8) {
    // Only an unstorable title goes on past the switch. One that is too long yields an empty list,
    // just as a good one does, so an empty result does not prove that the title fits.
    switch (title.problem) {
        case VolumeTitle::Problem::unstorable:
            break;
        case VolumeTitle::Problem::lineEnd:
            return {std::string("a line end (") + (title.lineEnd == '\n' ? "U+000A" : "U+000D") +
                    ") cannot be in a title"};
        case VolumeTitle::Problem::none:
        case VolumeTitle::Problem::tooLong:
            return {};
    }
    // A count of 1 relies on its record being present, as front() on an empty list is undefined.
    if (title.unstorableCount == 1) {
        return {unstorableInTitle(title.unstorable.front(), terminalIsUtf8, true)};
    }
    std::vector<std::string> problems;
    for (const Unstorable& found : title.unstorable) {
        problems.push_back(unstorableInTitle(found, terminalIsUtf8, false));
    }
    problems.push_back(unstorableTotal(title.unstorableCount));
    return problems;
}

std::string titleTooLong() {
    return "--title holds at most " + std::to_string(LONGEST_TITLE) + " characters";
}

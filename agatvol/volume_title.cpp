/*
 * Turns a typed title into code page 866 text or a list of problems, and in a separate step turns
 * such text into Agat codes. Unstorable characters are looked at before line ends, so a title with
 * both reports only the characters. A refusal replaces whatever the problem list held, while
 * success leaves it untouched.
 */
#include "volume_title.h"

#include <algorithm>
#include <cstdint>

#include "charset.h"
#include "text_for_agat.h"
#include "unstorable_text.h"

namespace {

// The characters the Agat has no code for, one problem each, then how many in all; a single
// one in a single problem.
std::vector<std::string> unstorableInTitleText(const TextForAgat& title, bool shownInUtf8) {
    // front() relies on the list holding an entry whenever the count is 1.
    if (title.unstorableCount == 1) {
        return {unstorableInTitle(title.unstorable.front(), shownInUtf8, true)};
    }
    std::vector<std::string> problems;
    for (const Unstorable& found : title.unstorable) {
        problems.push_back(unstorableInTitle(found, shownInUtf8, false));
    }
    problems.push_back(unstorableTotal(title));
    return problems;
}

}  // namespace

std::optional<std::string> volumeTitle(std::string_view typed, TextEncoding encoding, bool lossy,
                                       bool shownInUtf8, std::vector<std::string>& problems) {
    const auto bytes = reinterpret_cast<const std::uint8_t*>(typed.data());
    const TextForAgat title = textForAgat({bytes, typed.size()}, encoding, lossy);
    if (title.unstorableCount != 0 && !lossy) {
        problems = unstorableInTitleText(title, shownInUtf8);
        return std::nullopt;
    }
    // The search stops at the first line end, so CR LF is reported as U+000D alone.
    const auto lineEnd = std::find_if(title.cp866.begin(), title.cp866.end(),
                                      [](std::uint8_t c) { return c == '\n' || c == '\r'; });
    if (lineEnd != title.cp866.end()) {
        problems = {std::string("a line end (") + (*lineEnd == '\n' ? "U+000A" : "U+000D") +
                    ") cannot be in a title"};
        return std::nullopt;
    }
    return std::string(title.cp866.begin(), title.cp866.end());
}

std::string titleTooLong() {
    return "--title holds at most " + std::to_string(LONGEST_TITLE) + " characters";
}

std::vector<std::uint8_t> titleCodes(std::string_view cp866Title) {
    std::vector<std::uint8_t> codes(cp866Title.size());
    // Each byte gives one code, so the result is sized beforehand. Where char is signed, byte 0x80
    // reads as -128; the cast makes it 128.
    std::transform(cp866Title.begin(), cp866Title.end(), codes.begin(),
                   [](char c) { return pcToAgatChar(std::uint8_t(c)); });
    return codes;
}

/*
 * Checks a typed title for characters without a code, then line ends, then length, and gives the
 * first problem found; a title that passes is turned into Agat codes.
 */
#include "volume_title.h"

#include <algorithm>

#include "charset.h"

VolumeTitle volumeTitle(std::string_view typed, TextEncoding encoding, bool lossy) {
    using Problem = VolumeTitle::Problem;
    const auto bytes = reinterpret_cast<const std::uint8_t*>(typed.data());
    TextForAgat title = textForAgat({bytes, typed.size()}, encoding, lossy);
    if (title.unstorableCount != 0 && !lossy) {
        return {Problem::unstorable, {}, std::move(title.unstorable), title.unstorableCount, 0};
    }
    const auto lineEnd = std::find_if(title.cp866.begin(), title.cp866.end(),
                                      [](std::uint8_t c) { return c == '\n' || c == '\r'; });
    if (lineEnd != title.cp866.end()) return {Problem::lineEnd, {}, {}, 0, char32_t(*lineEnd)};
    // The length is counted after conversion to code page 866, so a title isn't refused for the
    // extra bytes its letters take in UTF-8.
    if (title.cp866.size() > LONGEST_TITLE) return {Problem::tooLong, {}, {}, 0, 0};
    std::vector<std::uint8_t> codes(title.cp866.size());
    std::transform(title.cp866.begin(), title.cp866.end(), codes.begin(), pcToAgatChar);
    return {Problem::none, std::move(codes), {}, 0, 0};
}

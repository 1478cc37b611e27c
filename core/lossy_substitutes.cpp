#include "lossy_substitutes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Substitute = std::pair<char32_t, std::u32string_view>;

// Sorted by character, for the binary search.
// clang-format off
constexpr std::array<Substitute, 40> SUBSTITUTES = {{
    {U'\u0060', U"'"},    // grave accent
    {U'{', U"("},
    {U'|', U"!"},
    {U'}', U")"},
    {U'~', U"-"},
    {U'\u00A0', U" "},    // no-break space
    {U'\u00AB', U"\""},   // «
    {U'\u00AD', U""},     // soft hyphen
    {U'\u00B7', U"."},    // middle dot
    {U'\u00BB', U"\""},   // »
    {U'\u0401', U"\u0415"},  // Ё
    {U'\u0404', U"\u0415"},  // Є
    {U'\u0406', U"I"},       // І
    {U'\u0407', U"I"},       // Ї
    {U'\u040E', U"\u0423"},  // Ў
    {U'\u0451', U"\u0435"},  // ё
    {U'\u0454', U"\u0435"},  // є
    {U'\u0456', U"i"},       // і
    {U'\u0457', U"i"},       // ї
    {U'\u045E', U"\u0443"},  // ў
    {U'\u2002', U" "},    // en space
    {U'\u2003', U" "},    // em space
    {U'\u2009', U" "},    // thin space
    {U'\u2010', U"-"},    // hyphen
    {U'\u2011', U"-"},    // non-breaking hyphen
    {U'\u2012', U"-"},    // figure dash
    {U'\u2013', U"-"},    // en dash
    {U'\u2014', U"-"},    // em dash
    {U'\u2015', U"-"},    // horizontal bar
    {U'\u2018', U"'"},    // ‘
    {U'\u2019', U"'"},    // ’
    {U'\u201A', U"'"},    // ‚
    {U'\u201C', U"\""},   // “
    {U'\u201D', U"\""},   // ”
    {U'\u201E', U"\""},   // „
    {U'\u2026', U"..."},  // …
    {U'\u2116', U"N"},    // №
    {U'\u2212', U"-"},    // minus sign
    {U'\u2219', U"."},    // bullet operator
    {U'\uFEFF', U""},     // a byte-order mark says nothing about the text
}};
// clang-format on

}  // namespace

std::u32string_view lossySubstitute(char32_t character) {
    const auto found = std::lower_bound(
        SUBSTITUTES.begin(), SUBSTITUTES.end(), character,
        [](const Substitute& entry, char32_t wanted) { return entry.first < wanted; });
    if (found != SUBSTITUTES.end() && found->first == character) return found->second;
    return U"?";
}

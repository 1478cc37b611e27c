#include "cp866.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "utf8.h"

namespace {

// clang-format off
constexpr std::array<char32_t, 32> CONTROL_GLYPHS = {
    /* 0x00 */ U' ',    /* 0x01 */ U'\u263A', /* 0x02 */ U'\u263B', /* 0x03 */ U'\u2665',
    /* 0x04 */ U'\u2666', /* 0x05 */ U'\u2663', /* 0x06 */ U'\u2660', /* 0x07 */ U'\a',
    /* 0x08 */ U'\u25D8', /* 0x09 */ U'\u25CB', /* 0x0A */ U'\n',     /* 0x0B */ U'\u2642',
    /* 0x0C */ U'\u2640', /* 0x0D */ U'\r',     /* 0x0E */ U'\u266B', /* 0x0F */ U'\u263C',
    /* 0x10 */ U'\u25BA', /* 0x11 */ U'\u25C4', /* 0x12 */ U'\u2195', /* 0x13 */ U'\u203C',
    /* 0x14 */ U'\u00B6', /* 0x15 */ U'\u00A7', /* 0x16 */ U'\u25AC', /* 0x17 */ U'\u21A8',
    /* 0x18 */ U'\u2191', /* 0x19 */ U'\u2193', /* 0x1A */ U'\u2192', /* 0x1B */ U'\u2190',
    /* 0x1C */ U'\u221F', /* 0x1D */ U'\u2194', /* 0x1E */ U'\u25B2', /* 0x1F */ U'\u25BC',
};

constexpr char32_t DELETE_GLYPH = U'\u2302';

// 0x80-0xAF and 0xE0-0xEF are the Russian letters in alphabet order; the rest of the
// upper half is box drawing and a few signs.
constexpr std::array<char32_t, 48> BOX_DRAWING = {
    /* 0xB0 */ U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    /* 0xB8 */ U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    /* 0xC0 */ U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    /* 0xC8 */ U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    /* 0xD0 */ U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    /* 0xD8 */ U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
};

constexpr std::array<char32_t, 16> SIGNS = {
    /* 0xF0 Ё */ U'\u0401', /* 0xF1 ё */ U'\u0451', /* 0xF2 Є */ U'\u0404', /* 0xF3 є */ U'\u0454',
    /* 0xF4 Ї */ U'\u0407', /* 0xF5 ї */ U'\u0457', /* 0xF6 Ў */ U'\u040E', /* 0xF7 ў */ U'\u045E',
    /* 0xF8 ° */ U'\u00B0', /* 0xF9 ∙ */ U'\u2219', /* 0xFA · */ U'\u00B7', /* 0xFB √ */ U'\u221A',
    /* 0xFC № */ U'\u2116', /* 0xFD ¤ */ U'\u00A4', /* 0xFE ■ */ U'\u25A0', /* 0xFF */ U'\u00A0',
};

// clang-format on

constexpr char32_t computeGlyph(unsigned code) {
    if (code < 0x20) return CONTROL_GLYPHS[code];
    if (code < 0x7F) return code;
    if (code == 0x7F) return DELETE_GLYPH;
    if (code < 0xB0) return U'\u0410' + (code - 0x80);  // А-Я, а-п
    if (code < 0xE0) return BOX_DRAWING[code - 0xB0];
    if (code < 0xF0) return U'\u0440' + (code - 0xE0);  // р-я
    return SIGNS[code - 0xF0];
}

constexpr std::array<char32_t, 256> makeGlyphTable() {
    std::array<char32_t, 256> table{};
    for (unsigned code = 0; code < 256; ++code) table[code] = computeGlyph(code);
    return table;
}

constexpr std::array<char32_t, 256> GLYPHS = makeGlyphTable();

using ReverseEntry = std::pair<char32_t, std::uint8_t>;

// Sorted by character, for the binary search of the decoder. The plain control
// characters decode to their own codes, as well as the pictures that show them.
std::vector<ReverseEntry> makeReverseTable() {
    std::vector<ReverseEntry> table;
    for (unsigned code = 0; code < 256; ++code) table.emplace_back(GLYPHS[code], code);
    for (unsigned code = 1; code < 0x20; ++code) {
        if (GLYPHS[code] != code) table.emplace_back(code, code);
    }
    table.emplace_back(0x7F, 0x7F);
    std::sort(table.begin(), table.end());
    return table;
}

}  // namespace

char32_t cp866ToUnicode(std::uint8_t code) {
    return GLYPHS[code];
}

std::uint8_t unicodeToCp866(char32_t character) {
    if (character < 0x7F) return std::uint8_t(character);
    static const auto REVERSE = makeReverseTable();
    auto found = std::lower_bound(REVERSE.begin(), REVERSE.end(), ReverseEntry{character, 0});
    if (found != REVERSE.end() && found->first == character) return found->second;
    return '?';
}

std::string cp866FromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const utf8::Decoded next = utf8::decodeFirst(text);
        out += next.character == utf8::INVALID ? '?' : char(unicodeToCp866(next.character));
        text.remove_prefix(next.length);
    }
    return out;
}

#pragma once

#include <array>
#include <cstdint>

// Codes in names and titles that change the colours of what follows on the Agat's screen
// instead of showing a character.
enum AgatScreenCode : std::uint8_t {
    AGAT_NORMAL = 0x81,   // back to coloured text on black
    AGAT_INVERSE = 0x82,  // black text on the colour
    AGAT_RED = 0x90,
    AGAT_GREEN = 0x91,
    AGAT_YELLOW = 0x92,
    AGAT_BLUE = 0x93,
    AGAT_MAGENTA = 0x94,
    AGAT_CYAN = 0x9C,
    AGAT_WHITE = 0x9D,
};

// The colour codes in the order of the PC's colour numbers 1-7 (blue, green, cyan, red,
// magenta, brown, light grey): a code's position in this list is its PC colour.
constexpr std::array<std::uint8_t, 7> AGAT_COLOURS_BY_PC_COLOUR = {
    AGAT_BLUE, AGAT_GREEN, AGAT_CYAN, AGAT_RED, AGAT_MAGENTA, AGAT_YELLOW, AGAT_WHITE,
};

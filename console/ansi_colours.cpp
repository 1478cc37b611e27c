#include "ansi_colours.h"

#include <array>

namespace {

// The PC numbers colours blue-green-red (1 blue, 4 red); ANSI numbers them red-green-blue.
// The ANSI number of each PC colour 0-7, as palette.txt gives them; the bright forms are 8
// further on in both.
constexpr std::array<int, 8> ANSI_COLOUR = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

std::string sgrForAttribute(std::uint8_t attribute) {
    if (attribute == TERMINAL_DEFAULT_ATTRIBUTE) return "\x1b[0m";
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    const int foregroundSgr =
        foreground < 8 ? 30 + ANSI_COLOUR[foreground] : 90 + ANSI_COLOUR[foreground - 8];
    std::string sgr = "\x1b[0;" + std::to_string(foregroundSgr) + ";" +
                      std::to_string(40 + ANSI_COLOUR[background]);
    if (attribute & 0x80) sgr += ";5";
    return sgr + "m";
}

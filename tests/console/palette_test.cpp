// The terminal backend's colours against console/palette.txt, the one list of the PC's
// sixteen colours that the page and the README's picture of the catalog take theirs from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ansi_colours.h"

namespace {

struct PaletteColour {
    int pc;
    int ansi;
    std::string colour;  // #rrggbb
};

std::filesystem::path paletteFile() {
    const std::filesystem::path tests = std::filesystem::path(__FILE__).parent_path().parent_path();
    return tests.parent_path() / "console" / "palette.txt";
}

std::vector<PaletteColour> readPalette() {
    std::ifstream in(paletteFile());
    EXPECT_TRUE(in) << paletteFile();
    std::vector<PaletteColour> colours;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        PaletteColour colour;
        fields >> colour.pc >> colour.ansi >> colour.colour;
        EXPECT_TRUE(fields) << line;
        colours.push_back(colour);
    }
    return colours;
}

// The SGR number of an ANSI colour as a foreground: 30-37, the bright ones 90-97.
int foregroundSgr(int ansi) {
    return ansi < 8 ? 30 + ansi : 90 + ansi - 8;
}

TEST(Palette, GivesEachPcColourOnceInOrderAndEachAnsiColourOnce) {
    const std::vector<PaletteColour> colours = readPalette();
    ASSERT_EQ(colours.size(), 16u);
    std::set<int> ansi;
    std::set<std::string> shown;
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(colours[pc].pc, pc);
        ansi.insert(colours[pc].ansi);
        shown.insert(colours[pc].colour);
        EXPECT_EQ(colours[pc].colour.size(), 7u) << colours[pc].colour;
    }
    EXPECT_EQ(ansi, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(shown.size(), 16u);
    // A bright colour is its dark one 8 further on in both orders.
    for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(colours[pc + 8].ansi, colours[pc].ansi + 8);
}

// Each PC colour as a foreground (on blue, so that no attribute is the terminal's own) and
// each of the eight as a background (under white) is the palette's ANSI colour.
TEST(Palette, TheTerminalShowsEachPcColourAsThePaletteSays) {
    const std::vector<PaletteColour> colours = readPalette();
    ASSERT_EQ(colours.size(), 16u);
    const int blue = 1;
    const int white = 15;
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(sgrForAttribute(std::uint8_t(blue << 4 | pc)),
                  "\x1b[0;" + std::to_string(foregroundSgr(colours[pc].ansi)) + ";" +
                      std::to_string(40 + colours[blue].ansi) + "m")
            << "foreground " << pc;
    }
    for (int pc = 0; pc < 8; ++pc) {
        EXPECT_EQ(sgrForAttribute(std::uint8_t(pc << 4 | white)),
                  "\x1b[0;" + std::to_string(foregroundSgr(colours[white].ansi)) + ";" +
                      std::to_string(40 + colours[pc].ansi) + "m")
            << "background " << pc;
    }
}

}  // namespace

/*
 * Lists volumes built in memory on a recording console and compares the text, colour attributes
 * and pause positions with the expected listing. A test fills a VolumeBuilder with a title and
 * entries; constructing a Screen from it runs listCatalog at once, so the builder must be complete
 * by then. After that the console is only read: text() for the characters, cells for their
 * attributes, pauses for positions in the text. Titles and names go in as Agat codes while the
 * screen holds CP866, so Cyrillic literals pass through cp866FromUtf8 before they are compared.
 */
#include "catalog_screen.h"

#include <gtest/gtest.h>

#include "cp866.h"
#include "memory_image.h"
#include "recording_console.h"
#include "volume.h"
#include "volume_builder.h"

namespace {

const std::string HEADING = cp866FromUtf8("   К А Т А Л О Г") + "\r\n";
const std::string FREE_LINE = cp866FromUtf8("  Свободных блоков:");

struct Screen {
    explicit Screen(const VolumeBuilder& builder, std::uint8_t startAttribute = 0x07)
        : memory(builder.build()), console({}, startAttribute) {
        // The image is moved out of memory here, so one Screen stands for one listing and
        // memory.image must not be used afterwards.
        Volume volume(std::move(memory.image));
        listCatalog(console, volume);
    }
    // The attribute of the first character of `needle` on the screen.
    std::uint8_t attributeAt(const std::string& needle, std::size_t offset = 0) const {
        // cells runs parallel to the text, control characters included, so a position found in the
        // text is also the index of its cell.
        const std::size_t at = console.text().find(needle);
        EXPECT_NE(at, std::string::npos) << needle;
        return console.cells.at(at + offset).attribute;
    }

    MemoryImage memory;
    RecordingConsole console;
};

std::string nameColumn(const std::string& name) {
    // Names take up to 30 characters here; for a longer one the unsigned subtraction would wrap.
    return name + std::string(30 - name.size(), ' ');
}

TEST(CatalogScreen, ShowsHeadingTitleEntriesAndFreeCount) {
    VolumeBuilder builder;
    builder.title(agatCodes("MY DISK"));
    builder.textFile(agatCodes("HELLO"), std::vector<std::uint8_t>(300, 0xC1));
    builder.entry(agatCodes("PROG"), 0x04, {20, 1}, 42);
    builder.deletedEntry(agatCodes("OLD"));
    builder.entry({0x41, 0x42, 0xE1, 0x61}, 0x02, {20, 2}, 7);  // a b А а
    const Screen screen(builder, 0x1E);
    // HELLO's 300 codes need two data sectors, shown as 002; with its list sector the file takes 3
    // of 528 blocks, which leaves 525. The plain entries take no blocks, and the deleted one has
    // no line.
    const std::string expected =
        HEADING + "\r\n" + "MY DISK\r\n" + "    T  002   " + nameColumn("HELLO") + "\r\n" +
        "    B  042   " + nameColumn("PROG") + "\r\n" + "    A  007   " + nameColumn("ab\x80\xA0") +
        "\r\n" + "\r\n" + FREE_LINE + "525\r\n" + "\r\n";
    EXPECT_EQ(screen.console.text(), expected);
    EXPECT_EQ(screen.console.clears, (std::vector<std::size_t>{0}));
    // The listing sets its own colour, so the starting 0x1E shows in no cell and is back in force
    // at the end.
    for (const RecordingConsole::Cell& cell : screen.console.cells) EXPECT_EQ(cell.attribute, 0x0A);
    EXPECT_EQ(screen.console.attribute(), 0x1E);
    EXPECT_TRUE(screen.console.pauses.empty());
}

TEST(CatalogScreen, EmptyCatalogAndEmptyTitle) {
    const Screen screen{VolumeBuilder()};
    EXPECT_EQ(screen.console.text(),
              HEADING + "\r\n" + "\r\n" + "\r\n" + FREE_LINE + "528\r\n" + "\r\n");
}

TEST(CatalogScreen, SizeColumnHasThreeDigitsAndStopsAt999) {
    VolumeBuilder builder;
    for (std::uint16_t size : {0, 7, 42, 999, 1000, 65535})
        builder.entry(agatCodes("F"), 0, {20, 1}, size);
    const std::string text = Screen(builder).console.text();
    for (const char* column : {"  000   F", "  007   F", "  042   F", "  999   F"}) {
        EXPECT_NE(text.find(column), std::string::npos) << column;
    }
    std::size_t capped = 0;
    for (std::size_t at = text.find("999   F"); at != std::string::npos;
         at = text.find("999   F", at + 1))
        ++capped;
    // The sizes 999, 1000 and 65535 share the same three digits.
    EXPECT_EQ(capped, 3u);
}

TEST(CatalogScreen, TypeColumnComparesTheWholeByte) {
    VolumeBuilder builder;
    // 0x82 contains the bit of type A and still shows "?", which a test of single bits would get
    // wrong.
    const std::vector<std::pair<std::uint8_t, char>> types = {
        {0x00, 'T'}, {0x02, 'A'}, {0x04, 'B'}, {0x08, 'S'}, {0x10, 'P'},
        {0x20, 'K'}, {0x40, 'D'}, {0x01, '?'}, {0x80, '?'}, {0x82, '?'}};
    for (const auto& [type, letter] : types) builder.entry(agatCodes("X"), type, {20, 1}, 1);
    const std::string text = Screen(builder).console.text();
    std::size_t at = 0;
    for (const auto& [type, letter] : types) {
        const std::string line = std::string("\r\n    ") + letter + "  001   X";
        at = text.find(line, at);
        // A failed search must stop the test: adding 1 to npos gives 0, and the next search would
        // start over from the top.
        ASSERT_NE(at, std::string::npos) << "type " << int(type);
        ++at;
    }
}

struct PauseCase {
    int shown;
    std::vector<int> pausedBeforeLine;  // 1-based entry lines
};

class Pause : public testing::TestWithParam<PauseCase> {};

TEST_P(Pause, ComesBeforeEvery20thShownEntry) {
    VolumeBuilder builder;
    builder.deletedEntry(agatCodes("GONE"));
    for (int i = 0; i < GetParam().shown; ++i) builder.entry(agatCodes("E"), 0, {20, 1}, 1);
    const Screen screen(builder);
    std::vector<std::size_t> lineStarts;
    const std::string text = screen.console.text();
    for (std::size_t at = text.find("    T  "); at != std::string::npos;
         at = text.find("    T  ", at + 1)) {
        lineStarts.push_back(at);
    }
    ASSERT_EQ(lineStarts.size(), std::size_t(GetParam().shown));
    std::vector<std::size_t> expected;
    for (int line : GetParam().pausedBeforeLine)
        expected.push_back(lineStarts[std::size_t(line - 1)]);
    EXPECT_EQ(screen.console.pauses, expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, Pause,
                         testing::Values(PauseCase{19, {}}, PauseCase{20, {20}},
                                         PauseCase{45, {20, 40}}));

TEST(AgatColours, InverseAndNormalCodesSwapTheColours) {
    VolumeBuilder builder;
    // A colour code takes a cell as a blank that already has the new colour: 0x82 gives the blank
    // at offset 0 in 0x20, 0x81 the one at offset 4 in 0x0A.
    builder.entry({0x82, 0xC1, 0xC2, 0xC3, 0x81, 0xC4}, 0, {20, 1}, 1);
    const Screen screen(builder);
    EXPECT_EQ(screen.attributeAt(" ABC D", 0), 0x20);  // black on green
    EXPECT_EQ(screen.attributeAt(" ABC D", 3), 0x20);
    EXPECT_EQ(screen.attributeAt(" ABC D", 4), 0x0A);  // light green on black again
    EXPECT_EQ(screen.attributeAt(" ABC D", 5), 0x0A);
}

TEST(AgatColours, ATitleColourLastsToTheEndOfTheListing) {
    VolumeBuilder builder;
    builder.title({0xC1, 0x92, 0xC2});
    builder.entry(agatCodes("NAME"), 0, {20, 1}, 1);
    const Screen screen(builder);
    EXPECT_EQ(screen.attributeAt("A B"), 0x0A);
    EXPECT_EQ(screen.attributeAt("A B", 2), 0x0E);  // yellow from the code on
    EXPECT_EQ(screen.attributeAt("    T  001   NAME"), 0x0E);
    EXPECT_EQ(screen.attributeAt(FREE_LINE), 0x0E);
    EXPECT_EQ(screen.console.attribute(), 0x07);
}

TEST(AgatColours, ControlCodesOfNamesReachTheScreen) {
    VolumeBuilder builder;
    // A carriage return in a name goes out alone; no line feed is added to it.
    builder.entry({0xC1, 0x8D, 0xC2, 0x8A, 0xC3, 0x87}, 0, {20, 1}, 1);
    const std::string text = Screen(builder).console.text();
    EXPECT_NE(text.find("001   A\rB\nC\a"), std::string::npos);
}

TEST(AgatColours, ALineFeedOfANameIsWrittenInTheColourInForce) {
    VolumeBuilder builder;
    builder.entry({0x92, 0xC1, 0x8A, 0xC2}, 0, {20, 1}, 1);  // yellow, A, LF, B
    builder.entry(agatCodes("NEXT"), 0, {20, 1}, 1);
    const Screen screen(builder);
    const std::string text = screen.console.text();
    // The padding counts codes, not visible letters: the colour code, A, the line feed and B make
    // 4, so 26 blanks fill the column of 30.
    EXPECT_NE(text.find("    T  001    A\nB" + std::string(26, ' ') + "\r\n    T  001   NEXT"),
              std::string::npos);
    EXPECT_EQ(screen.attributeAt("    T  001    A"), 0x0A);
    EXPECT_EQ(screen.attributeAt(" A\nB", 0), 0x0E);
    EXPECT_EQ(screen.attributeAt(" A\nB", 2), 0x0E);  // the line feed
    EXPECT_EQ(screen.attributeAt(" A\nB", 3), 0x0E);
}

}  // namespace

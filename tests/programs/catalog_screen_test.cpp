#include "catalog_screen.h"

#include <gtest/gtest.h>

#include "cp866.h"
#include "memory_image.h"
#include "recording_console.h"
#include "volume_builder.h"
#include "vtoc.h"

namespace {

const std::string HEADING = cp866FromUtf8("   К А Т А Л О Г") + "\r\n";
const std::string FREE_LINE = cp866FromUtf8("  Свободных блоков:");

struct Screen {
    explicit Screen(const VolumeBuilder& builder, std::uint8_t startAttribute = 0x07)
        : memory(builder.build()), console({}, startAttribute) {
        vtoc = readVtoc(memory.image);
        listCatalog(console, memory.image, vtoc);
    }
    // The attribute of the first character of `needle` on the screen.
    std::uint8_t attributeAt(const std::string& needle, std::size_t offset = 0) const {
        const std::size_t at = console.text().find(needle);
        EXPECT_NE(at, std::string::npos) << needle;
        return console.cells.at(at + offset).attribute;
    }

    MemoryImage memory;
    Vtoc vtoc;
    RecordingConsole console;
};

std::string nameColumn(const std::string& name) {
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
    const std::string expected =
        HEADING + "\r\n" + "MY DISK\r\n" + "    T  002   " + nameColumn("HELLO") + "\r\n" +
        "    B  042   " + nameColumn("PROG") + "\r\n" + "    A  007   " + nameColumn("ab\x80\xA0") +
        "\r\n" + "\r\n" + FREE_LINE + "525\r\n" + "\r\n";
    EXPECT_EQ(screen.console.text(), expected);
    EXPECT_EQ(screen.console.clears, (std::vector<std::size_t>{0}));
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
    EXPECT_EQ(capped, 3u);
}

TEST(CatalogScreen, TypeColumnComparesTheWholeByte) {
    VolumeBuilder builder;
    const std::vector<std::pair<std::uint8_t, char>> types = {
        {0x00, 'T'}, {0x02, 'A'}, {0x04, 'B'}, {0x08, 'S'}, {0x10, 'P'},
        {0x20, 'K'}, {0x40, 'D'}, {0x01, '?'}, {0x80, '?'}, {0x82, '?'}};
    for (const auto& [type, letter] : types) builder.entry(agatCodes("X"), type, {20, 1}, 1);
    const std::string text = Screen(builder).console.text();
    std::size_t at = 0;
    for (const auto& [type, letter] : types) {
        const std::string line = std::string("\r\n    ") + letter + "  001   X";
        at = text.find(line, at);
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
    builder.entry({0x82, 0xC1, 0xC2, 0xC3, 0x81, 0xC4}, 0, {20, 1}, 1);
    const Screen screen(builder);
    EXPECT_EQ(screen.attributeAt(" ABC D", 0), 0x20);  // black on green
    EXPECT_EQ(screen.attributeAt(" ABC D", 3), 0x20);
    EXPECT_EQ(screen.attributeAt(" ABC D", 4), 0x0A);  // light green on black again
    EXPECT_EQ(screen.attributeAt(" ABC D", 5), 0x0A);
}

struct DisplayCodeCase {
    std::uint8_t start;      // the console attribute before the code
    std::uint8_t code;       // the Agat code shown
    std::uint8_t attribute;  // the attribute after it
    std::uint8_t shown;      // the code page 866 character written for it
};

// The Agat's display codes in PC attributes: background 0 is normal state, any other
// background inverse. 0x93 0x91 0x9C 0x90 0x94 0x92 0x9D are the colours 1 to 7; in normal
// state one sets the bright foreground 9 to 15, in inverse state the background 1 to 7 on
// black. 0x81 turns inverse back to normal, the background's colour going bright to the
// foreground; 0x82 turns normal to inverse, the foreground's colour going to the background.
TEST(AgatColours, EachDisplayCodeSetsTheAttributeOfItsState) {
    const DisplayCodeCase cases[] = {
        // Normal state: a bright foreground, the background staying 0.
        {0x0A, 0x93, 0x09, 0x20},
        {0x0A, 0x91, 0x0A, 0x20},
        {0x0A, 0x9C, 0x0B, 0x20},
        {0x0A, 0x90, 0x0C, 0x20},
        {0x0A, 0x94, 0x0D, 0x20},
        {0x0A, 0x92, 0x0E, 0x20},
        {0x0A, 0x9D, 0x0F, 0x20},
        {0x07, 0x91, 0x0A, 0x20},
        {0x0F, 0x93, 0x09, 0x20},
        // Inverse state: the background, on black.
        {0x50, 0x93, 0x10, 0x20},
        {0x50, 0x91, 0x20, 0x20},
        {0x50, 0x9C, 0x30, 0x20},
        {0x50, 0x90, 0x40, 0x20},
        {0x50, 0x94, 0x50, 0x20},
        {0x50, 0x92, 0x60, 0x20},
        {0x50, 0x9D, 0x70, 0x20},
        {0x1F, 0x94, 0x50, 0x20},
        {0x7E, 0x9D, 0x70, 0x20},
        // 0x81 from inverse state: the foreground is the background + 8, on black.
        {0x50, 0x81, 0x0D, 0x20},
        {0x2F, 0x81, 0x0A, 0x20},
        {0x70, 0x81, 0x0F, 0x20},
        {0x0E, 0x81, 0x0E, 0x20},  // in normal state nothing changes
        // 0x82 from normal state: the background is the foreground's colour, the foreground 0.
        {0x0E, 0x82, 0x60, 0x20},
        {0x0A, 0x82, 0x20, 0x20},
        {0x07, 0x82, 0x70, 0x20},
        {0x30, 0x82, 0x30, 0x20},  // in inverse state nothing changes
        // Other codes leave the attribute alone.
        {0x0A, 0x95, 0x0A, 0x20},
        {0x50, 0xC1, 0x50, 0x41},
    };
    for (const DisplayCodeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "code 0x" << int(c.code)
                                        << " from attribute 0x" << int(c.start));
        RecordingConsole console({}, c.start);
        EXPECT_EQ(agatDisplayChar(console, c.code), c.shown);
        EXPECT_EQ(console.attribute(), c.attribute);
    }
}

TEST(AgatColours, InverseOfABlackForegroundIsBlackOnBlackAndStaysNormal) {
    for (std::uint8_t start : {0x00, 0x08}) {
        RecordingConsole console({}, start);
        agatDisplayChar(console, 0x82);
        EXPECT_EQ(console.attribute(), 0x00);
        agatDisplayChar(console, 0x82);  // still normal state, so inverse applies again
        EXPECT_EQ(console.attribute(), 0x00);
        agatDisplayChar(console, 0x81);  // normal in normal state changes nothing
        EXPECT_EQ(console.attribute(), 0x00);
    }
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
    builder.entry({0xC1, 0x8D, 0xC2, 0x8A, 0xC3, 0x87}, 0, {20, 1}, 1);
    const std::string text = Screen(builder).console.text();
    EXPECT_NE(text.find("001   A\rB\nC\a"), std::string::npos);
}

}  // namespace

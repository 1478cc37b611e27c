#include "catalog_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "charset.h"
#include "cp866.h"
#include "memory_image.h"
#include "run_error.h"
#include "volume_builder.h"
#include "vtoc.h"

void PrintTo(const ScreenCell& cell, std::ostream* out) {
    *out << std::hex << "{0x" << int(cell.code) << ", 0x" << int(cell.attribute) << "}";
}

namespace {

using Cells = std::vector<ScreenCell>;

// `text` (code page 866) written in one attribute.
Cells run(const std::string& text, std::uint8_t attribute) {
    Cells cells;
    for (char c : text) cells.push_back({std::uint8_t(c), attribute});
    return cells;
}

Cells operator+(Cells left, const Cells& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

const std::string HEADING = cp866FromUtf8("   К А Т А Л О Г");
const std::string FREE_LABEL = cp866FromUtf8("  Свободных блоков:");
const std::string BLANKS_23(23, ' ');

std::vector<CatalogRow> rowsOf(const VolumeBuilder& builder) {
    MemoryImage memory(builder.build());
    const Vtoc vtoc = readVtoc(memory.image);
    return catalogRows(memory.image, vtoc);
}

struct ExpectedRow {
    Cells written;
    Cells shown;
    std::uint8_t endAttribute;
    CatalogRow::End end;
    std::optional<unsigned> entry;
    bool continued = false;
    unsigned startColumn = 0;
};

constexpr auto LINE_END = CatalogRow::End::lineEnd;
constexpr auto LINE_FEED = CatalogRow::End::lineFeed;

// A title with a bell; a name that turns yellow, goes back to its row's start and breaks
// its row with a line feed; a locked entry after it.
TEST(CatalogRows, ANameBreaksItsRowAndTheNextEntryKeepsItsOwn) {
    VolumeBuilder builder;
    builder.title({0xC4, 0xC9, 0x87, 0xD3, 0xCB});  // D I BEL S K
    // A, yellow, B, CR, C, LF, D
    builder.entry({0xC1, 0x92, 0xC2, 0x8D, 0xC3, 0x8A, 0xC4}, 0x00, {20, 1}, 1);
    builder.entry(agatCodes("NEXT"), 0x80, {20, 2}, 2);
    const std::vector<CatalogRow> rows = rowsOf(builder);

    const Cells title = run("DI", 0x0A) + Cells{{0x07, 0x0A}} + run("SK", 0x0A);
    const Cells broken = run("    T  001   A", 0x0A) + run(" B\rC", 0x0E);
    const Cells brokenShown = run("C", 0x0E) + run("   T  001   A", 0x0A) + run(" B", 0x0E);
    const Cells next = run("    ?  002   NEXT" + std::string(26, ' '), 0x0E);
    const Cells free = run(FREE_LABEL + "528", 0x0E);
    const ExpectedRow expected[] = {
        {run(HEADING, 0x0A), run(HEADING, 0x0A), 0x0A, LINE_END, {}},
        {{}, {}, 0x0A, LINE_END, {}},
        {title, run("DISK", 0x0A), 0x0A, LINE_END, {}},
        {broken, brokenShown, 0x0E, LINE_FEED, 0},
        // The line feed came after "C" in column 0: the row goes on in column 1.
        {run("D" + BLANKS_23, 0x0E), run(" D" + BLANKS_23, 0x0E), 0x0E, LINE_END, 0, true, 1},
        {next, next, 0x0E, LINE_END, 1},
        {{}, {}, 0x0E, LINE_END, {}},
        {free, free, 0x0E, LINE_END, {}},
        {{}, {}, 0x0E, LINE_END, {}},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        EXPECT_EQ(rows[i].written, expected[i].written);
        EXPECT_EQ(shownCells(rows[i]), expected[i].shown);
        EXPECT_EQ(rows[i].endAttribute, expected[i].endAttribute);
        EXPECT_EQ(rows[i].end, expected[i].end);
        EXPECT_EQ(rows[i].entry, expected[i].entry);
        EXPECT_EQ(rows[i].continued, expected[i].continued);
        EXPECT_EQ(rows[i].startColumn, expected[i].startColumn);
        EXPECT_FALSE(rows[i].pauseBefore);
    }
}

TEST(CatalogRows, ALineFeedAfterTheLastCodeLeavesAnEmptyContinuedRow) {
    VolumeBuilder builder;
    std::vector<std::uint8_t> name(29, 0xC5);  // E
    name.push_back(0x8A);
    builder.entry(name, 0x04, {20, 1}, 3);
    const std::vector<CatalogRow> rows = rowsOf(builder);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(shownCells(rows[3]), run("    B  003   " + std::string(29, 'E'), 0x0A));
    EXPECT_EQ(rows[3].end, LINE_FEED);
    EXPECT_TRUE(rows[4].written.empty());
    EXPECT_TRUE(shownCells(rows[4]).empty());
    EXPECT_EQ(rows[4].startColumn, 42u);
    EXPECT_EQ(rows[4].entry, std::optional<unsigned>(0));
    EXPECT_EQ(rows[5].entry, std::nullopt);  // the blank row before the free count
}

TEST(CatalogRows, AColourOfTheTitleLastsIntoTheEntriesAndTheFreeCount) {
    VolumeBuilder builder;
    builder.title({0x82, 0xC1, 0x93, 0xC2});  // inverse A, blue B
    builder.entry(agatCodes("X"), 0x00, {20, 1}, 1);
    const std::vector<CatalogRow> rows = rowsOf(builder);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[2].written, run(" A", 0x20) + run(" B", 0x10));  // black on green, on blue
    EXPECT_EQ(rows[3].written, run("    T  001   X" + std::string(29, ' '), 0x10));
    EXPECT_EQ(rows[5].written, run(FREE_LABEL + "528", 0x10));
    EXPECT_EQ(rows[6].endAttribute, 0x10);
}

struct PauseCase {
    int entries;
    std::vector<unsigned> pausedBefore;  // entries, counted from 0
};

class CatalogRowsPause : public testing::TestWithParam<PauseCase> {};

// A name with a line feed in the 20th entry: its continued row is no second pause.
TEST_P(CatalogRowsPause, ComesBeforeTheFirstRowOfEvery20thEntry) {
    VolumeBuilder builder;
    for (int i = 0; i < GetParam().entries; ++i) {
        builder.entry(i == 19 ? std::vector<std::uint8_t>{0xC5, 0x8A, 0xC6} : agatCodes("E"), 0,
                      {20, 1}, 1);
    }
    std::vector<unsigned> paused;
    for (const CatalogRow& row : rowsOf(builder)) {
        if (row.pauseBefore) {
            ASSERT_TRUE(row.entry.has_value());
            EXPECT_FALSE(row.continued);
            paused.push_back(*row.entry);
        }
    }
    EXPECT_EQ(paused, GetParam().pausedBefore);
}

INSTANTIATE_TEST_SUITE_P(Counts, CatalogRowsPause,
                         testing::Values(PauseCase{19, {}}, PauseCase{20, {19}},
                                         PauseCase{45, {19, 39}}),
                         [](const auto& info) { return std::to_string(info.param.entries); });

TEST(CatalogRows, TheRowsBeforeAFaultOfTheChainAreGivenFirst) {
    VolumeBuilder builder;
    for (int i = 0; i < 7; ++i) builder.entry(agatCodes("E"), 0, {20, 1}, 1);
    builder.sector({17, 15})[1] = 200;  // the chain goes on past the end of the image
    MemoryImage memory(builder.build());
    const Vtoc vtoc = readVtoc(memory.image);
    std::vector<std::optional<unsigned>> given;
    EXPECT_THROW(forEachCatalogRow(memory.image, vtoc,
                                   [&](const CatalogRow& row) { given.push_back(row.entry); }),
                 RunError);
    EXPECT_EQ(given, (std::vector<std::optional<unsigned>>{{}, {}, {}, 0, 1, 2, 3, 4, 5, 6}));
}

struct DisplayCodeCase {
    std::uint8_t start;      // the attribute before the code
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
        EXPECT_EQ(attributeAfterCode(c.start, c.code), c.attribute);
        EXPECT_EQ(agatToPcChar(c.code), c.shown);
    }
}

TEST(AgatColours, InverseOfABlackForegroundIsBlackOnBlackAndStaysNormal) {
    for (std::uint8_t start : {0x00, 0x08}) {
        std::uint8_t attribute = attributeAfterCode(start, 0x82);
        EXPECT_EQ(attribute, 0x00);
        attribute = attributeAfterCode(attribute, 0x82);  // still normal, so inverse again
        EXPECT_EQ(attribute, 0x00);
        EXPECT_EQ(attributeAfterCode(attribute, 0x81), 0x00);  // normal in normal state
    }
}

}  // namespace

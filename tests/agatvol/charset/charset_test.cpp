#include "charset.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "expected_conversions.h"

namespace {

struct Conversion {
    const char* name;
    std::uint8_t (*convert)(std::uint8_t);
    const std::array<std::uint8_t, 256>* expected;
};

class EveryCode : public testing::TestWithParam<Conversion> {};

TEST_P(EveryCode, GivesTheTabledResult) {
    const Conversion& conversion = GetParam();
    for (unsigned code = 0; code < 256; ++code) {
        EXPECT_EQ(conversion.convert(std::uint8_t(code)), (*conversion.expected)[code])
            << conversion.name << " of 0x" << std::hex << code;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, EveryCode,
    testing::Values(Conversion{"agatToPcChar", agatToPcChar, &EXPECTED_AGAT_TO_PC},
                    Conversion{"pcToAgatChar", pcToAgatChar, &EXPECTED_PC_TO_AGAT},
                    Conversion{"pcToAgatLookupChar", pcToAgatLookupChar,
                               &EXPECTED_PC_TO_AGAT_LOOKUP},
                    Conversion{"pcToLatinNameChar", pcToLatinNameChar, &EXPECTED_PC_TO_LATIN_NAME}),
    [](const testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

// The header also publishes the letter tables, indexed by letter number (А-Я without Ё in
// alphabet order). Each must be the column of the code charts that its conversion follows,
// so every entry is checked against the charts' results in expected_conversions.h rather
// than against a second copy of the tables.
TEST(LetterTables, AreTheColumnsOfTheCodeCharts) {
    for (unsigned letter = 0; letter < 32; ++letter) {
        // In code page 866 the capitals are 0x80-0x9F, the small letters 0xA0-0xAF and
        // 0xE0-0xEF.
        const unsigned pcCapital = 0x80 + letter;
        const unsigned pcSmall = letter < 16 ? 0xA0 + letter : 0xD0 + letter;
        SCOPED_TRACE(testing::Message() << "letter " << letter);
        // In the chart only the codes 0xE0-0xFF give capitals, each a different one.
        EXPECT_EQ(EXPECTED_AGAT_TO_PC[UPPER_CYR_TABLE[letter]], pcCapital);
        EXPECT_EQ(LOWER_CYR_TABLE[letter], EXPECTED_PC_TO_AGAT[pcSmall]);
        EXPECT_EQ(LOOKALIKE_TABLE[letter], EXPECTED_PC_TO_AGAT[pcCapital]);
        EXPECT_EQ(LATIN_NAME_TABLE[letter], EXPECTED_PC_TO_LATIN_NAME[pcCapital]);
    }
}

TEST(RoundTrip, LookAlikeCapitalsComeBackLatinAndGraveComesBackApostrophe) {
    EXPECT_EQ(agatToPcChar(pcToAgatChar(0x80)), 0x41);  // А -> A
    EXPECT_EQ(agatToPcChar(pcToAgatChar(0x81)), 0x81);  // Б stays Б
    EXPECT_EQ(agatToPcChar(pcToAgatChar(0x60)), 0x27);  // ` -> '
    for (unsigned small = 0xA0; small <= 0xAF; ++small) {
        EXPECT_EQ(agatToPcChar(pcToAgatChar(std::uint8_t(small))), small);
        EXPECT_EQ(agatToPcChar(pcToAgatChar(std::uint8_t(small + 0x40))), small + 0x40);
    }
}

TEST(AgatCodes, TheCharactersTextStoresAsBlanksHaveNone) {
    struct Case {
        std::uint8_t pc;
        bool has;
    };
    const Case cases[] = {
        {0x20, true},  {0x41, true},  {0x61, true},  {0x7A, true},  {0x5F, true},
        {0x80, true},  {0x81, true},  {0xAF, true},  {0xE0, true},  {0xEF, true},
        {0x0D, true},  {0x0A, true},  {0x07, true},  {0x09, false}, {0x00, false},
        {0x1B, false}, {0x60, false}, {0x7B, false}, {0x7C, false}, {0x7D, false},
        {0x7E, false}, {0x7F, false}, {0xB0, false}, {0xDF, false}, {0xF0, false},
        {0xF1, false}, {0xFC, false}, {0xFF, false},
    };
    for (const Case& c : cases) EXPECT_EQ(hasAgatCode(c.pc), c.has) << int(c.pc);
}

TEST(LookupConversion, IsTheSameOnTheFirstCallAndEveryLater) {
    EXPECT_EQ(pcToAgatLookupChar(0xA0), 0x41);
    EXPECT_EQ(pcToAgatChar(0xA0), 0x61);
    EXPECT_EQ(pcToAgatLookupChar(0xA0), 0x41);
    EXPECT_EQ(agatToPcChar(0xE1), 0x80);  // the text conversion never sees look-alike values
}

}  // namespace

/*
 * Compares the conversions between PC and Agat character codes with tables of expected results, so
 * a change to one code shows up. Each conversion is run over all 256 codes, and the letter tables
 * are compared whole. Further tests chain conversions, where a round trip may lose a distinction,
 * and check that calling one leaves the others' results alone.
 */
#include "charset.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "expected_conversions.h"

namespace {

// clang-format off
constexpr LetterTable EXPECTED_UPPER_CYR = {
    0xE1, 0xE2, 0xF7, 0xE7, 0xE4, 0xE5, 0xF6, 0xFA, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0,
    0xF2, 0xF3, 0xF4, 0xF5, 0xE6, 0xE8, 0xE3, 0xFE, 0xFB, 0xFD, 0xFF, 0xF9, 0xF8, 0xFC, 0xE0, 0xF1,
};
// Each code is the capital's less 0x80: the first letter has 0xE1 above and 0x61 here.
constexpr LetterTable EXPECTED_LOWER_CYR = {
    0x61, 0x62, 0x77, 0x67, 0x64, 0x65, 0x76, 0x7A, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70,
    0x72, 0x73, 0x74, 0x75, 0x66, 0x68, 0x63, 0x7E, 0x7B, 0x7D, 0x7F, 0x79, 0x78, 0x7C, 0x60, 0x71,
};
// Differs from the capitals in the eleven letters that look Latin, which take the Latin code: the
// entry at index 13 is 0xC8, H, where the capitals have 0xEE.
constexpr LetterTable EXPECTED_LOOKALIKE = {
    0xC1, 0xE2, 0xC2, 0xE7, 0xE4, 0xC5, 0xF6, 0xFA, 0xE9, 0xEA, 0xCB, 0xEC, 0xCD, 0xC8, 0xCF, 0xF0,
    0xD0, 0xC3, 0xD4, 0xF5, 0xE6, 0xD8, 0xE3, 0xFE, 0xFB, 0xFD, 0xFF, 0xF9, 0xF8, 0xFC, 0xE0, 0xF1,
};

// clang-format on

struct Conversion {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::uint8_t (*convert)(std::uint8_t);
    const std::array<std::uint8_t, 256>* expected;
};

class EveryCode : public testing::TestWithParam<Conversion> {};

TEST_P(EveryCode, GivesTheTabledResult) {
    const Conversion& conversion = GetParam();
    // The counter is wider than a byte, as a std::uint8_t would wrap to 0 before reaching 256 and
    // the loop would not end.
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

// The Latin name table cannot be reversed: several letters share a Latin one, and the hard and
// soft signs both give &.
TEST(LetterTables, HoldTheAgatCodesOfEachLetter) {
    EXPECT_EQ(UPPER_CYR_TABLE, EXPECTED_UPPER_CYR);
    EXPECT_EQ(LOWER_CYR_TABLE, EXPECTED_LOWER_CYR);
    EXPECT_EQ(LOOKALIKE_TABLE, EXPECTED_LOOKALIKE);
    const std::string latin(LATIN_NAME_TABLE.begin(), LATIN_NAME_TABLE.end());
    EXPECT_EQ(latin, "ABWGDEJZIIKLMNOPRSTUFHCCSS&I&EUA");
}

TEST(RoundTrip, LookAlikeCapitalsComeBackLatinAndGraveComesBackApostrophe) {
    EXPECT_EQ(agatToPcChar(pcToAgatChar(0x80)), 0x41);  // А -> A
    EXPECT_EQ(agatToPcChar(pcToAgatChar(0x81)), 0x81);  // Б stays Б
    EXPECT_EQ(agatToPcChar(pcToAgatChar(0x60)), 0x27);  // ` -> '
    // The small letters lie in two runs on the PC, 0xA0 to 0xAF and 0xE0 to 0xEF, hence the second
    // check 0x40 higher. Unlike the capitals they come back unchanged, look-alikes included.
    for (unsigned small = 0xA0; small <= 0xAF; ++small) {
        EXPECT_EQ(agatToPcChar(pcToAgatChar(std::uint8_t(small))), small);
        EXPECT_EQ(agatToPcChar(pcToAgatChar(std::uint8_t(small + 0x40))), small + 0x40);
    }
}

// The calls alternate on purpose: a lookup that altered a table shared with the text conversion
// would change one of the later results.
TEST(LookupConversion, IsTheSameOnTheFirstCallAndEveryLater) {
    EXPECT_EQ(pcToAgatLookupChar(0xA0), 0x41);
    EXPECT_EQ(pcToAgatChar(0xA0), 0x61);
    EXPECT_EQ(pcToAgatLookupChar(0xA0), 0x41);
    EXPECT_EQ(agatToPcChar(0xE1), 0x80);  // the text conversion never sees look-alike values
}

}  // namespace

#include "text_decoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_conversions.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct TextForm {
    const char* name;
    TextEncoding encoding;
    bool crlf;
    std::string_view lineEnd;
};

void PrintTo(const TextForm& form, std::ostream* out) {
    *out << form.name;
}

// What one Agat code of a text gives, from the code charts: its code page 866 character, or
// that character's UTF-8; the line end code 0x8D gives the form's line end instead.
std::string expectedOutput(const TextForm& form, unsigned code) {
    if (code == 0x8D) return std::string(form.lineEnd);
    const std::uint8_t pc = EXPECTED_AGAT_TO_PC[code];
    if (form.encoding == TextEncoding::cp866) return std::string(1, char(pc));
    return std::string(EXPECTED_CP866_TO_UTF8[pc]);
}

std::string converted(const TextForm& form, const Bytes& agat, std::string out = "") {
    appendOutputText(agat, form.encoding, form.crlf, out);
    return out;
}

class EveryTextForm : public testing::TestWithParam<TextForm> {};

// Every code but the text end, alone, added to what the output held.
TEST_P(EveryTextForm, GivesEachCodeTheCharacterOfTheCodeCharts) {
    const TextForm& form = GetParam();
    for (unsigned code = 1; code < 256; ++code) {
        EXPECT_EQ(converted(form, {std::uint8_t(code)}, "so far"),
                  "so far" + expectedOutput(form, code))
            << "0x" << std::hex << code;
    }
}

// All of them in one text, so that no code's output runs into the next one's.
TEST_P(EveryTextForm, GivesATextOfEveryCodeCodeByCode) {
    const TextForm& form = GetParam();
    Bytes agat;
    std::string expected;
    for (unsigned code = 1; code < 256; ++code) {
        agat.push_back(std::uint8_t(code));
        expected += expectedOutput(form, code);
    }
    EXPECT_EQ(converted(form, agat), expected);
}

TEST_P(EveryTextForm, StopsAtTheTextEndOrAtTheEndOfTheCodes) {
    const TextForm& form = GetParam();
    EXPECT_EQ(converted(form, {0xC8, 0xC9, 0x8D, 0x41, 0x00, 0xC2}),
              "HI" + std::string(form.lineEnd) + "a");
    EXPECT_EQ(converted(form, {0x00, 0xC1}), "");
    EXPECT_EQ(converted(form, {}), "");
    EXPECT_EQ(converted(form, Bytes(256, 0xA0)), std::string(256, ' '));  // a sector of text
}

INSTANTIATE_TEST_SUITE_P(Forms, EveryTextForm,
                         testing::Values(TextForm{"Cp866CrLf", TextEncoding::cp866, true, "\r\n"},
                                         TextForm{"Cp866Lf", TextEncoding::cp866, false, "\n"},
                                         TextForm{"Utf8CrLf", TextEncoding::utf8, true, "\r\n"},
                                         TextForm{"Utf8Lf", TextEncoding::utf8, false, "\n"}),
                         [](const testing::TestParamInfo<TextForm>& info) {
                             return std::string(info.param.name);
                         });

// A name converts every code, 0x00 and 0x8D too, to the character of the code charts.
TEST(AgatToCp866, GivesEveryCodeOfANameTheCharacterOfTheCodeCharts) {
    Bytes name;
    for (unsigned code = 0; code < 256; ++code) name.push_back(std::uint8_t(code));
    EXPECT_EQ(agatToCp866(name),
              std::string(EXPECTED_AGAT_TO_PC.begin(), EXPECTED_AGAT_TO_PC.end()));
    EXPECT_EQ(agatToCp866(Bytes{}), "");
}

}  // namespace

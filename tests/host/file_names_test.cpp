// The names the tools give the files they make: Windows' rules themselves, which hold on
// every platform, the extractor's names, which follow them only on Windows, and agat get's,
// which follow them everywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset.h"
#include "host_file_names.h"
#include "process_runner.h"
#include "text_extraction.h"
#include "volume_builder.h"
#include "windows_file_names.h"

namespace {

struct NameCase {
    std::string given;
    std::string made;
};

TEST(WindowsFileNames, ADeviceNameGetsAnUnderscoreAfterItsBaseName) {
    const NameCase cases[] = {
        {"CON", "CON_"},           {"con", "con_"},
        {"Con.txt", "Con_.txt"},   {"CON.tar.gz", "CON_.tar.gz"},
        {"CON .txt", "CON _.txt"}, {"PRN", "PRN_"},
        {"AUX.X", "AUX_.X"},       {"nul", "nul_"},
        {"COM1", "COM1_"},         {"com9.txt", "com9_.txt"},
        {"LPT1", "LPT1_"},         {"lpt1.txt", "lpt1_.txt"},
        {"Lpt9", "Lpt9_"},         {"COM0", "COM0"},
        {"LPT10", "LPT10"},        {"COM", "COM"},
        {"CONSOLE", "CONSOLE"},    {"ACON", "ACON"},
        {"CON_", "CON_"},          {".CON", ".CON"},
        {"X.CON", "X.CON"},        {"", ""},
    };
    for (const NameCase& c : cases) EXPECT_EQ(avoidingDeviceNames(c.given), c.made) << c.given;
}

TEST(WindowsFileNames, EveryCharacterWindowsRefusesBecomesAnUnderscore) {
    const NameCase cases[] = {
        {"a<b>c", "a_b_c"},
        {"\"q\"", "_q_"},
        {"a:b\\c/d", "a_b_c_d"},
        {"x|y?z*", "x_y_z_"},
        {"a\tb", "a_b"},
        {std::string("a\0b", 3), "a_b"},
        {"\x01\x1f", "__"},
        {"a\x7f b.c", "a\x7f b.c"},
        {"\xd0\x9f\xd0\xb8", "\xd0\x9f\xd0\xb8"},  // Пи in UTF-8
        {"CON:", "CON_"},
        {"lpt1<.txt", "lpt1_.txt"},
        {"NUL.a*b", "NUL_.a_b"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(windowsFileName(c.given), c.made) << c.given;
}

// The typed names in code page 866; "_" where Windows refuses what was typed, only there.
TEST(KelvoranOutputNames, FollowWindowsRulesOnWindowsAndStayAsTypedElsewhere) {
    const struct {
        std::string typed, onWindows, elsewhere;
    } cases[] = {
        {"CON", "CON_", "CON"},
        {"con", "con_", "con"},
        {"LPT1", "LPT1_", "LPT1"},
        {"Nul", "Nul_", "Nul"},
        {"CON ", "CON _", "CON "},
        {"CON.TXT", "CON_TXT", "CON_TXT"},
        {"COM1.X", "COM1_X", "COM1_X"},
        {"LPT10", "LPT10", "LPT10"},
        {"A\tB", "A_B", "A\tB"},
        {"A\x01"
         "B",
         "A_B",
         "A\x01"
         "B"},
        {"A\x7f"
         "B",
         "A\x7f"
         "B",
         "A\x7f"
         "B"},
        {"<A>|\"", "_A___", "<A>|\""},
        {"WHY?*", "WHY__", "WHY?*"},
        {"\x96\x8e\x8d", "CON_", "CON"},  // ЦОН, whose Latin letters make CON
        {"\x8b\x8f\x92"
         "1",
         "LPT1_", "LPT1"},  // ЛПТ1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(makeOutputName(c.typed), programsRunOnWindows() ? c.onWindows : c.elsewhere)
            << c.typed;
    }
}

// Agat codes of a name of small Latin letters, digits and punctuation: a small letter's
// code is its capital's without bit 7.
std::vector<std::uint8_t> smallAgatCodes(const std::string& ascii) {
    std::vector<std::uint8_t> codes = agatCodes(ascii);
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        if (ascii[i] >= 'a' && ascii[i] <= 'z') codes[i] = std::uint8_t(ascii[i] - 'a' + 'A');
    }
    return codes;
}

TEST(AgatGetNames, AreNamesWindowsTakesOnEveryPlatform) {
    const NameCase cases[] = {
        {"CON", "CON_"},
        {"LPT1", "LPT1_"},
        {"con", "con_"},
        {"lpt1.txt", "lpt1_.txt"},
        {"NUL.TAR.GZ", "NUL_.TAR.GZ"},
        {"AUX ", "AUX_"},
        {"PRN.", "PRN_"},
        {"CONSOLE", "CONSOLE"},
        {"COM0", "COM0"},
        {"A:B<C>D", "A_B_C_D"},
        {"WHY?*", "WHY__"},
        {"..", "__"},
        {"", "_"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(safeFileName(HostEncoding::utf8(), smallAgatCodes(c.given)), c.made) << c.given;
    }
}

}  // namespace

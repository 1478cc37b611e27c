/*
 * Checks how PC attribute bytes turn into ANSI colour sequences, and how typed bytes are cut into
 * keys or cleared of escape sequences.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ansi_colours.h"
#include "key_bytes.h"

// The pieces of the POSIX terminal backend that need no terminal.
namespace {

TEST(AnsiColours, MapPcColoursByColourNotByNumber) {
    // The PC numbers blue 1 and red 4, ANSI the other way round: 0x1E, yellow on blue, gives 93
    // and 44. Bit 7 adds the 5 for blinking, as in 0x9C.
    const std::vector<std::pair<std::uint8_t, std::string>> cases = {
        {0x07, "\x1b[0m"},         {0x0A, "\x1b[0;92;40m"}, {0x1E, "\x1b[0;93;44m"},
        {0x20, "\x1b[0;30;42m"},   {0x04, "\x1b[0;31;40m"}, {0x17, "\x1b[0;37;44m"},
        {0x0F, "\x1b[0;97;40m"},   {0x00, "\x1b[0;30;40m"}, {0x61, "\x1b[0;34;43m"},
        {0x9C, "\x1b[0;91;44;5m"}, {0x70, "\x1b[0;30;47m"}, {0x08, "\x1b[0;90;40m"},
    };
    for (const auto& [attribute, sgr] : cases) {
        EXPECT_EQ(sgrForAttribute(attribute), sgr) << std::hex << int(attribute);
    }
}

TEST(KeyBytes, EscapeSequencesAndUtf8LettersAreOneKey) {
    EXPECT_EQ(firstKeyLength("x"), 1u);
    EXPECT_EQ(firstKeyLength("xy"), 1u);
    EXPECT_EQ(firstKeyLength("\x1b[A"), 3u);
    // The key runs up to its final ~, so the x is left for the next one.
    EXPECT_EQ(firstKeyLength("\x1b[15~x"), 5u);
    EXPECT_EQ(firstKeyLength("\x1bOP"), 3u);
    EXPECT_EQ(firstKeyLength("\x1b"), 1u);
    EXPECT_EQ(firstKeyLength("ж!"), 2u);
}

TEST(KeyBytes, EscapeSequencesAreTakenOutOfATypedLine) {
    EXPECT_EQ(withoutEscapeSequences("HEL\x1b[DLO"), "HELLO");           // an arrow
    // Alt-x goes whole: the x is dropped with the Esc before it.
    EXPECT_EQ(withoutEscapeSequences("\x1b[15~A\x1bOPB\x1bxC"), "ABC");  // F5, F1, Alt-x
    EXPECT_EQ(withoutEscapeSequences("жук\x1b"), "жук");                 // Esc alone
    EXPECT_EQ(withoutEscapeSequences("plain [text]"), "plain [text]");
}

}  // namespace

/*
 * Checks the console programs' text and input helpers, each test on its own data. Screen
 * attributes and typed numbers go through a RecordingConsole, so no terminal takes part, while
 * LineReader reads a real pipe. HostEncoding converts between code page 866 and the host's text,
 * and its tests fix which bytes survive that and which are replaced.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "ansi_colours.h"
#include "cp866.h"
#include "host_encoding.h"
#include "key_bytes.h"
#include "line_reader.h"
#include "recording_console.h"
#include "run_error.h"

namespace {

TEST(AnsiColours, MapPcColoursByColourNotByNumber) {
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

TEST(ConsoleAttribute, ForegroundClearsBlinkAndBackgroundKeepsIt) {
    // 0x8F is blink, background 0 and foreground 15. Foreground 10 replaces the low four bits and
    // clears bit 7, giving 0x0A; background 0 on 0x9E changes only bits 4 to 6, giving 0x8E.
    RecordingConsole console({}, 0x8F);
    console.setForeground(10);
    EXPECT_EQ(console.attribute(), 0x0A);
    console.setAttribute(0x9E);
    console.setBackground(0);
    EXPECT_EQ(console.attribute(), 0x8E);
}

TEST(HostEncodingUtf8, EveryCodeSurvivesTheWayThereAndBack) {
    const HostEncoding utf8 = HostEncoding::utf8();
    std::string all;
    // Code 0 is left out because it is shown as a blank and cannot come back.
    for (unsigned code = 1; code < 256; ++code) all += char(code);
    EXPECT_EQ(utf8.fromHost(utf8.toHost(all)), all);
    EXPECT_EQ(utf8.toHost(std::string(1, '\0')), " ");  // the PC shows code 0 as a blank
    EXPECT_EQ(utf8.toHost(cp866FromUtf8("Ёж")), "Ёж");
    EXPECT_EQ(utf8.toHost("\r\n\a\x01\x1b"), "\r\n\a☺←");  // no escape reaches the terminal
}

TEST(HostEncodingUtf8, WhatTheCodePageLacksBecomesAQuestionMark) {
    const HostEncoding utf8 = HostEncoding::utf8();
    // The euro sign's three bytes form one character and give one mark; 0xFF and the lead byte
    // with nothing after it give one each.
    EXPECT_EQ(utf8.fromHost("€ a\xff\xc3"), "? a??");
    // Bytes that form no valid character are replaced one by one, so three bytes give three marks.
    EXPECT_EQ(utf8.fromHost("\xed\xa0\x80"), "???");  // a surrogate
    EXPECT_EQ(utf8.fromHost("\xc0\xaf"), "??");       // an overlong "/"
}

TEST(HostEncodingUtf8, CountsCharactersNotBytes) {
    const HostEncoding utf8 = HostEncoding::utf8();
    EXPECT_EQ(utf8.firstCharacters("абвгд", 3), "абв");
    // A byte that is not valid UTF-8 counts as one character and is kept.
    EXPECT_EQ(utf8.firstCharacters("a\xffб", 2), "a\xff");
    EXPECT_EQ(utf8.firstCharacters("ab", 5), "ab");
}

TEST(HostEncodingCp866, PassesBytesUnchanged) {
    const HostEncoding cp866 = HostEncoding::cp866();
    const std::string bytes = "\x80\xA0\xE0\x01\xFF";
    EXPECT_EQ(cp866.toHost(bytes), bytes);
    EXPECT_EQ(cp866.fromHost(bytes), bytes);
    EXPECT_EQ(cp866.firstCharacters(bytes, 2), "\x80\xA0");
}

// Folds a run-time error into the result, so that one comparison covers both outcomes: error 106
// comes back as -106000, which none of the cases types.
std::int64_t readIntegerFrom(std::vector<std::string> lines) {
    RecordingConsole console(std::move(lines));
    try {
        return console.readInteger();
    } catch (const RunError& error) {
        return -error.code * 1000;
    }
}

TEST(ReadInteger, TakesTheFirstWordAfterBlanksAndEmptyLines) {
    // Two lines without a word are passed over, and the number ends at the blank after -12.
    EXPECT_EQ(readIntegerFrom({"", "  \t", "  -12 34"}), -12);
    EXPECT_EQ(readIntegerFrom({"+2"}), 2);
    EXPECT_GT(readIntegerFrom({"99999999999999999999999"}), 2);  // saturated, so asked again
    EXPECT_EQ(readIntegerFrom({"2x"}), -106000);
    EXPECT_EQ(readIntegerFrom({"-"}), -106000);
    EXPECT_EQ(readIntegerFrom({}), -106000);
}

TEST(KeyBytes, EscapeSequencesAndUtf8LettersAreOneKey) {
    EXPECT_EQ(firstKeyLength("x"), 1u);
    EXPECT_EQ(firstKeyLength("xy"), 1u);
    EXPECT_EQ(firstKeyLength("\x1b[A"), 3u);
    EXPECT_EQ(firstKeyLength("\x1b[15~x"), 5u);
    EXPECT_EQ(firstKeyLength("\x1bOP"), 3u);
    EXPECT_EQ(firstKeyLength("\x1b"), 1u);
    EXPECT_EQ(firstKeyLength("ж!"), 2u);
}

TEST(LineReader, SplitsLinesAndDropsTheirEnds) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string input = "one\r\ntwo\n\nlast";
    ASSERT_EQ(write(fds[1], input.data(), input.size()), ssize_t(input.size()));
    // With the write end closed the reader meets the end of the data; left open, it would wait for
    // more after the last line.
    close(fds[1]);
    LineReader reader(fds[0]);
    std::string line;
    std::vector<std::string> lines;
    while (reader.next(line)) lines.push_back(line);
    close(fds[0]);
    // The final line counts though it has no line end, and the empty line is kept.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
    EXPECT_TRUE(line.empty());
}

TEST(RunErrorReport, HasThreeDigitsAndTheOperation) {
    EXPECT_EQ(formatRunErrorReport({3, "createFile"}), "Runtime error 003 at createFile.\r\n");
    EXPECT_EQ(formatRunErrorReport({106, "readInteger"}), "Runtime error 106 at readInteger.\r\n");
}

}  // namespace

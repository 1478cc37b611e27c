/*
 * Tests the console layer without a terminal, with scripted input in place of a keyboard or pipe
 * and fixed time points in place of a clock. Text inside the program is in code page 866, and
 * HostEncoding converts it on its way to and from the host. Integer reading, line splitting, flush
 * timing and error reports are checked through their results alone.
 */
#include <gtest/gtest.h>

#include "cp866.h"
#include "flush_schedule.h"
#include "host_encoding.h"
#include "line_reader.h"
#include "recording_console.h"
#include "run_error.h"
#include "utf8.h"

namespace {

// Bit 7 is blink, bits 4 to 6 the background and the low four bits the foreground. So 0x8F with
// foreground 10 gives 0x0A, and 0x9E with background 0 gives 0x8E.
TEST(ConsoleAttribute, ForegroundClearsBlinkAndBackgroundKeepsIt) {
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
    // Starts at 1 because code 0 goes out as a blank and would come back as 0x20.
    for (unsigned code = 1; code < 256; ++code) all += char(code);
    EXPECT_EQ(utf8.fromHost(utf8.toHost(all)), all);
    EXPECT_EQ(utf8.toHost(std::string(1, '\0')), " ");  // the PC shows code 0 as a blank
    EXPECT_EQ(utf8.toHost(cp866FromUtf8("Ёж")), "Ёж");
    EXPECT_EQ(utf8.toHost("\r\n\a\x01\x1b"), "\r\n\a☺←");  // no escape reaches the terminal
}

TEST(HostEncodingUtf8, WhatTheCodePageLacksBecomesAQuestionMark) {
    const HostEncoding utf8 = HostEncoding::utf8();
    // A valid character gives one mark however many bytes it has, while malformed input gives one
    // for each byte. So the three bytes of the euro sign become a single mark, and the stray 0xFF
    // and the cut-off 0xC3 one each.
    EXPECT_EQ(utf8.fromHost("€ a\xff\xc3"), "? a??");
    EXPECT_EQ(utf8.fromHost("\xed\xa0\x80"), "???");  // a surrogate
    EXPECT_EQ(utf8.fromHost("\xc0\xaf"), "??");       // an overlong "/"
}

TEST(HostEncodingUtf8, CountsCharactersNotBytes) {
    const HostEncoding utf8 = HostEncoding::utf8();
    EXPECT_EQ(utf8.firstCharacters("абвгд", 3), "абв");
    // A malformed byte counts as one character and is kept as it is, since this only measures and
    // cuts.
    EXPECT_EQ(utf8.firstCharacters("a\xffб", 2), "a\xff");
    EXPECT_EQ(utf8.firstCharacters("ab", 5), "ab");
}

// Even 0x01 stays as it is here, where the UTF-8 encoding turns it into a picture character.
TEST(HostEncodingCp866, PassesBytesUnchanged) {
    const HostEncoding cp866 = HostEncoding::cp866();
    const std::string bytes = "\x80\xA0\xE0\x01\xFF";
    EXPECT_EQ(cp866.toHost(bytes), bytes);
    EXPECT_EQ(cp866.fromHost(bytes), bytes);
    EXPECT_EQ(cp866.firstCharacters(bytes, 2), "\x80\xA0");
}

TEST(Utf16, PathsAndConsoleTextGoThereAndBack) {
    EXPECT_EQ(utf8::toUtf16("aЖ€"), (std::u16string{u'a', 0x0416, 0x20AC}));
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, go on 0xD800 and its lower ten,
    // 0x200, on 0xDC00.
    EXPECT_EQ(utf8::toUtf16("\xF0\x9F\x98\x80"), (std::u16string{0xD83D, 0xDE00}));
    // The literal is in two pieces because the b would otherwise be read as another digit of the
    // hex escape.
    EXPECT_EQ(utf8::toUtf16("a\xff"
                            "b"),
              (std::u16string{u'a', 0xFFFD, u'b'}));
    EXPECT_EQ(utf8::fromUtf16(u"Диск\U0001F600"), "Диск\xF0\x9F\x98\x80");
    EXPECT_EQ(utf8::fromUtf16(std::u16string{u'x', 0xD800}), "x\xEF\xBF\xBD");  // lone surrogate
}

TEST(Utf8, WellFormedWhenEveryByteBelongsToASequence) {
    EXPECT_TRUE(utf8::isWellFormed(""));
    EXPECT_TRUE(utf8::isWellFormed("\xEF\xBB\xBFПривет, Агат!\r\n"));  // a byte-order mark first
    EXPECT_TRUE(utf8::isWellFormed("\xF0\x9F\x98\x80"));
    // Fails at the first byte: 0x8F can only continue a sequence, not begin one.
    EXPECT_FALSE(utf8::isWellFormed("\x8F\xE0\xA8\xA2\xA5\xE2"));  // "Привет" in code page 866
    EXPECT_FALSE(utf8::isWellFormed("ok\xD0"));                    // cut off after its lead byte
    EXPECT_FALSE(utf8::isWellFormed("\xC0\xAF"));                  // an overlong "/"
}

// The starting time counts as the first flush. Later the wait runs from the flush itself, at 50
// ms, and not from when it fell due, so the next is due at 90.
TEST(FlushSchedule, GatheredOutputIsDueFortyMillisecondsAfterItsLastFlush) {
    using namespace std::chrono_literals;
    const FlushSchedule::Clock::time_point start{};
    FlushSchedule schedule(start);
    EXPECT_FALSE(schedule.due(start + 39ms));
    EXPECT_TRUE(schedule.due(start + 40ms));
    schedule.flushed(start + 50ms);
    EXPECT_FALSE(schedule.due(start + 89ms));
    EXPECT_TRUE(schedule.due(start + 90ms));
}

// Folds a run error into the result so that one comparison covers both: error 106 comes back as
// -106000, far from the numbers the tests type.
std::int64_t readIntegerFrom(std::vector<std::string> lines) {
    RecordingConsole console(std::move(lines));
    try {
        return console.readInteger();
    } catch (const RunError& error) {
        return -error.code * 1000;
    }
}

// The whole word must be a number, so 2x fails, while anything after the word is ignored. Running
// out of input gives the same error as a bad number.
TEST(ReadInteger, TakesTheFirstWordAfterBlanksAndEmptyLines) {
    EXPECT_EQ(readIntegerFrom({"", "  \t", "  -12 34"}), -12);
    EXPECT_EQ(readIntegerFrom({"+2"}), 2);
    EXPECT_GT(readIntegerFrom({"99999999999999999999999"}), 2);  // saturated, so asked again
    EXPECT_EQ(readIntegerFrom({"2x"}), -106000);
    EXPECT_EQ(readIntegerFrom({"-"}), -106000);
    EXPECT_EQ(readIntegerFrom({}), -106000);
}

// A carriage return at the end of one block must still pair with the line feed that opens the
// next. The last line has no end and is delivered all the same.
TEST(LineReader, SplitsLinesAndDropsTheirEnds) {
    // Delivered in blocks that cut lines and line ends apart, as a pipe may.
    std::vector<std::string> blocks = {"one\r", "\ntw", "o\n\nla", "st"};
    std::size_t next = 0;
    LineReader reader([&](char* into, std::size_t size) -> std::size_t {
        // Returning 0 tells the reader that the input has ended.
        if (next == blocks.size()) return 0;
        const std::string& block = blocks[next++];
        EXPECT_LE(block.size(), size);
        block.copy(into, size);
        return block.size();
    });
    std::string line;
    std::vector<std::string> lines;
    while (reader.next(line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
    // The call that finds no more lines also empties the string, so the last line does not linger
    // in it.
    EXPECT_TRUE(line.empty());
}

TEST(RunErrorReport, HasThreeDigitsAndTheOperation) {
    EXPECT_EQ(formatRunErrorReport({3, "createFile"}), "Runtime error 003 at createFile.\r\n");
    EXPECT_EQ(formatRunErrorReport({106, "readInteger"}), "Runtime error 106 at readInteger.\r\n");
}

}  // namespace

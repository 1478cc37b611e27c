#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "process_runner.h"
#include "program_runners.h"
#include "temp_dir.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Why the calls cannot be counted in this build, or null.
const char* whyNotCounted() {
#ifdef AGAT_SANITIZED
    return "the sanitizers' runtime makes calls of its own, and LeakSanitizer stops a traced "
           "program";
#else
    return whyNoStrace();
#endif
}

// The calls of each system call a program makes, from strace's summary.
std::map<std::string, int> callsOf(const TempDir& dir, const std::string& program,
                                   const std::vector<std::string>& arguments,
                                   std::string_view input) {
    const std::string summary = dir.file("calls.txt");
    std::vector<std::string> traced = {"-c", "-o", summary, program};
    traced.insert(traced.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(runProcess(STRACE, traced, input).exitStatus, 0);
    std::map<std::string, int> calls;
    const Bytes report = readFileBytes(summary);
    std::istringstream lines(std::string(report.begin(), report.end()));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        // % time, seconds, usecs/call, calls, [errors,] syscall
        if (words.size() >= 5 && std::isdigit(static_cast<unsigned char>(words[3][0])) &&
            words.back() != "total") {
            calls[words.back()] = std::stoi(words[3]);
        }
    }
    return calls;
}

// Whole sectors in as few transfers as the image allows: the extractor reads its volume
// once and writes a constant number of times, however long the text.
TEST(IoCalls, TheExtractorReadsTheVolumeOnceAndWritesAFewTimes) {
    if (const char* why = whyNotCounted()) GTEST_SKIP() << why;
    TempDir dir;
    VolumeBuilder builder;
    builder.textFile(agatCodes("LONG"), Bytes(240 * 256 - 1, 0xC1));  // two lists
    const std::string image = dir.write("disk.dsk", builder.build());
    auto calls = callsOf(dir, KELVORAN_BINARY, {image, dir.path() + "/"}, "LONG\n");
    ASSERT_TRUE(fileExists(dir.file("LONG.txt")));
    EXPECT_EQ(calls["pread64"], 1);   // the whole volume
    EXPECT_LE(calls["read"], 3);      // the typed name and the end of the input
    EXPECT_LE(calls["write"], 3);     // the console's gathered output
    EXPECT_EQ(calls["pwrite64"], 1);  // the 61,439 bytes of text
}

// The importer's data sectors of a part go out one run of adjacent records at a time.
TEST(IoCalls, TheImporterWritesEachRunOfAdjacentDataSectorsOnce) {
    if (const char* why = whyNotCounted()) GTEST_SKIP() << why;
    TempDir dir;
    const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
    const std::string text = dir.write("TEXT.TXT", Bytes(20000, 'a'));  // one part of 79 sectors
    auto calls = callsOf(dir, TIRMAXOL_BINARY, {image, text}, "");
    // The list at (1,15), the 79 data sectors from (1,14) down to (5,0): one run of adjacent
    // records, (1,0)-(5,15). Then the map and the catalog sector.
    EXPECT_EQ(calls["pwrite64"], 1 + 2);
    EXPECT_EQ(calls["pread64"], 1 + 1);  // the volume, the input
}

// A writer's barriers: a put of one part after its data and list, after the map, and at the
// end; a delete after the catalog and at the end; none with --no-sync. The importer takes the
// same as a put.
TEST(IoCalls, WritersFlushBetweenTheStepsOfAChangeAndNotWithNoSync) {
    if (const char* why = whyNotCounted()) GTEST_SKIP() << why;
    TempDir dir;
    const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
    const std::string text = dir.write("TEXT.TXT", Bytes(300, 'a'));
    EXPECT_EQ(callsOf(dir, AGAT_BINARY, {"put", image, text}, "")["fdatasync"], 3);
    EXPECT_EQ(callsOf(dir, AGAT_BINARY, {"rm", image, "TEXT.TXT"}, "")["fdatasync"], 2);
    EXPECT_EQ(callsOf(dir, AGAT_BINARY, {"--no-sync", "put", image, text}, "").count("fdatasync"),
              0u);
    EXPECT_EQ(callsOf(dir, TIRMAXOL_BINARY, {image, text}, "")["fdatasync"], 3);
    EXPECT_EQ(
        callsOf(dir, KELVORAN_BINARY, {image, dir.path() + "/"}, "TEXT.TXT0\n").count("fdatasync"),
        0u);
}

// A change of entries in two catalog sectors flushes the first before it writes the second,
// so that a power cut cannot keep the second alone: a delete of LONG, whose part 0 is the
// last entry of (17,15) and part 1 the first of (17,14), flushes after each catalog sector
// and at the end. --no-sync turns off every flush, a new image's too.
TEST(IoCalls, AChangeFlushesBetweenCatalogSectorsAndNoSyncFlushesNothing) {
    if (const char* why = whyNotCounted()) GTEST_SKIP() << why;
    TempDir dir;
    VolumeBuilder builder;
    for (int i = 1; i <= 6; ++i) builder.textFile(agatCodes("T" + std::to_string(i)), {0xC1});
    builder.textFile(agatCodes("LONG0"), {0xC1});
    builder.textFile(agatCodes("LONG1"), {0xC2});
    const std::string image = dir.write("disk.dsk", builder.build());
    EXPECT_EQ(callsOf(dir, AGAT_BINARY, {"rm", image, "LONG"}, "")["fdatasync"], 3);
    const std::map<std::string, int> made =
        callsOf(dir, AGAT_BINARY, {"--no-sync", "new", dir.file("new.dsk")}, "");
    EXPECT_EQ(made.count("fdatasync") + made.count("fsync"), 0u);
    ASSERT_TRUE(fileExists(dir.file("new.dsk")));
}

}  // namespace

// agat when standard output cannot take what it is given: a full disk, a file at its size
// limit, a write that fails in the middle of a run. The run then fails and says so, whatever
// the subcommand; a script never takes a cut result for a whole one.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "agat_tool.h"
#include "image_offsets.h"
#include "memory_files.h"
#include "process_runner.h"
#include "recording_streams.h"
#include "temp_dir.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string DEVICE_FULL = "agat: standard output: No space left on device\n";

// A volume with a title and one text: "HI", a line end, "THERE".
Bytes letterVolume() {
    VolumeBuilder builder;
    builder.title(agatCodes("DISK"));
    builder.textFile(agatCodes("LETTER"), {0xC8, 0xC9, 0x8D, 0xD4, 0xC8, 0xC5, 0xD2, 0xC5});
    return builder.build();
}

// The volume with a sector in use that the map shows free, the finding check reports.
Bytes damagedVolume() {
    Bytes image = letterVolume();
    image[freeMapByte({1, 14})] = 0x5F;  // track 1 in the map: (1,14) of LETTER free
    return image;
}

ProcessOptions outputTo(std::string path) {
    ProcessOptions options;
    options.standardOutputPath = std::move(path);
    return options;
}

ProcessResult agatToFullDevice(const std::vector<std::string>& arguments) {
    return runProcess(AGAT_BINARY, arguments, "", outputTo("/dev/full"));
}

TEST(AgatOutput, EveryRunThatWritesToAFullDeviceFailsNamingStandardOutputOnce) {
    if (const char* why = whyNoFullDevice()) GTEST_SKIP() << why;
    TempDir dir;
    const std::string image = dir.write("disk.dsk", letterVolume());
    const std::string damaged = dir.write("damaged.dsk", damagedVolume());
    const struct {
        const char* what;
        std::vector<std::string> arguments;
    } cases[] = {
        {"a listing", {"ls", image}},
        {"a JSON listing", {"ls", "--json", image}},
        {"a text", {"cat", image, "LETTER"}},
        {"the findings of check, already a failure", {"check", damaged}},
        {"the help", {"--help"}},
        {"the version", {"--version"}},
        {"the help of ls", {"ls", "--help"}},
        {"the help of cat", {"cat", "--help"}},
        {"the help of get", {"get", "--help"}},
        {"the help of put", {"put", "--help"}},
        {"the help of new", {"new", "--help"}},
        {"the help of check", {"check", "--help"}},
        {"the help of rm", {"rm", "--help"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult result = agatToFullDevice(c.arguments);
        EXPECT_EQ(result.error, DEVICE_FULL);
        EXPECT_EQ(result.exitStatus, 1);
    }
}

TEST(AgatOutput, ALostListingComesAfterTheDiagnosticsOfTheRun) {
    if (const char* why = whyNoFullDevice()) GTEST_SKIP() << why;
    TempDir dir;
    const std::string good = dir.write("good.dsk", letterVolume());
    Bytes damage = letterVolume();
    damage[vtocByte(VTOC_CATALOG_TRACK)] = 200;  // the catalog starts past the end of the image
    const std::string bad = dir.write("bad.dsk", damage);
    const ProcessResult result = agatToFullDevice({"ls", good, bad, good});
    EXPECT_EQ(result.error,
              "agat: " + bad + ": a link names track 200 sector 15, past the end of the image\n" +
                  DEVICE_FULL);
    EXPECT_EQ(result.exitStatus, 1);
}

// Like `true > /dev/full`: nothing was lost when nothing was written.
TEST(AgatOutput, ARunThatWritesNothingToStandardOutputLosesNothing) {
    if (const char* why = whyNoFullDevice()) GTEST_SKIP() << why;
    TempDir dir;
    const std::string image = dir.write("disk.dsk", letterVolume());
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {"check of a sound image", {"check", image}, 0},
        {"new", {"new", dir.file("new.dsk")}, 0},
        {"a usage error keeps its status", {"ls"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult result = agatToFullDevice(c.arguments);
        EXPECT_EQ(result.error.find("standard output"), std::string::npos) << result.error;
        EXPECT_EQ(result.exitStatus, c.status);
    }
}

// 300 lines "ABCDEFGHIJ": 3,300 bytes of output.
Bytes longText() {
    Bytes text;
    for (int line = 0; line < 300; ++line) {
        const Bytes letters = agatCodes("ABCDEFGHIJ");
        text.insert(text.end(), letters.begin(), letters.end());
        text.push_back(0x8D);
    }
    return text;
}

TEST(AgatOutput, AtTheFileSizeLimitCatKeepsWhatFitsAndFails) {
    if (const char* why = whyNoFileSizeLimit()) GTEST_SKIP() << why;
    TempDir dir;
    VolumeBuilder builder;
    builder.textFile(agatCodes("LONG"), longText());
    const std::string image = dir.write("disk.dsk", builder.build());
    const std::string output = dir.file("output.txt");
    ProcessOptions options = outputTo(output);
    options.fileSizeLimit = 1000;
    const ProcessResult result = runProcess(AGAT_BINARY, {"cat", image, "LONG"}, "", options);
    EXPECT_EQ(result.error, "agat: standard output: File too large\n");
    EXPECT_EQ(result.exitStatus, 1);
    std::string kept;
    for (int line = 0; line < 90; ++line) kept += "ABCDEFGHIJ\n";
    kept += "ABCDEFGHIJ";  // the 91st line cut at byte 1,000
    const Bytes written = readFileBytes(output);
    EXPECT_EQ(std::string(written.begin(), written.end()), kept);
}

// A volume whose listing runs to about 3.6 KB: 90 entries with names of 30 characters.
Bytes longListingVolume() {
    VolumeBuilder builder;
    for (int i = 0; i < 90; ++i) {
        std::string name = "A NAME OF THIRTY CHARACTERS " + std::to_string(10 + i);
        builder.entry(agatCodes(name), 0x00, {20, 1}, 1);
    }
    return builder.build();
}

// The system calls `write` made on one descriptor, from strace's log of them.
int writesTo(const std::string& log, int descriptor) {
    const Bytes bytes = readFileBytes(log);
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    const std::string call = "write(" + std::to_string(descriptor) + ",";
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.starts_with(call);
    return count;
}

// Output past a lost write would sit beyond a hole in it, so agat writes no more: one failed
// write, though the listings fill several of the blocks it writes in.
TEST(AgatOutput, AfterTheFirstLostWriteNothingMoreGoesToStandardOutput) {
    if (const char* why = whyNoFullDevice()) GTEST_SKIP() << why;
    if (const char* why = whyNoStrace()) GTEST_SKIP() << why;
#ifdef AGAT_SANITIZED
    GTEST_SKIP() << "the sanitizers' runtime writes of its own, and LeakSanitizer stops a traced "
                    "program";
#endif
    TempDir dir;
    const std::string image = dir.write("long.dsk", longListingVolume());
    const std::string log = dir.file("writes.txt");
    std::vector<std::string> traced = {"-e", "trace=write", "-o", log, AGAT_BINARY, "ls"};
    traced.insert(traced.end(), 60, image);  // about 220 KB of listings
    const ProcessResult result = runProcess(STRACE, traced, "", outputTo("/dev/full"));
    EXPECT_EQ(result.error, DEVICE_FULL);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(writesTo(log, 1), 1);
    EXPECT_EQ(writesTo(log, 2), 1);
}

struct InProcessRun {
    int status;
    std::string output;
    std::string error;
};

InProcessRun runWithStreams(RecordingStreams& streams, const std::vector<std::string>& arguments) {
    MemoryDisk disk{letterVolume(), {}, {}, 0, false, {}};
    MemoryFiles files(disk);
    const int status = AgatTool(files, streams, HostEncoding::utf8(), arguments).run();
    return {status, streams.output, streams.error};
}

TEST(AgatOutput, InProcessAFailingWriteEndsTheRunWithTheReasonItGave) {
    // The empty line between two listings goes out with the second.
    const std::string listing = "disk.dsk:\ntitle: DISK\nT     1  LETTER\nfree: 526\n";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::size_t failingWrite;
        std::size_t outputRoom;
        std::string output;  // what arrived
    } cases[] = {
        {"the first write of a listing", {"ls", "disk.dsk"}, 1, SIZE_MAX, ""},
        {"the second of three listings",
         {"ls", "disk.dsk", "disk.dsk", "disk.dsk"},
         2,
         SIZE_MAX,
         listing},
        {"a text past 5 bytes", {"cat", "disk.dsk", "LETTER"}, 0, 5, "HI\nTH"},
        {"a listing past its first line", {"ls", "disk.dsk"}, 0, 12, "title: DISK\n"},
        {"the help", {"--help"}, 1, SIZE_MAX, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingStreams streams;
        streams.failingWrite = c.failingWrite;
        streams.outputRoom = c.outputRoom;
        streams.failure = "Broken pipe";
        const InProcessRun run = runWithStreams(streams, c.arguments);
        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(run.error, "agat: standard output: Broken pipe\n");
        EXPECT_EQ(run.status, 1);
    }
}

TEST(AgatOutput, InProcessOutputThatAllArrivesEndsTheRunAsDone) {
    RecordingStreams streams;
    streams.outputRoom = 38;  // the listing whole, to the last byte
    const InProcessRun run = runWithStreams(streams, {"ls", "disk.dsk"});
    EXPECT_EQ(run.output, "title: DISK\nT     1  LETTER\nfree: 526\n");
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.status, 0);
}

// Standard error too: a run whose diagnostics or progress display were lost is no success,
// though there is nowhere left to say so.
TEST(AgatOutput, InProcessALostProgressDisplayEndsTheRunAsFailed) {
    for (const bool errorFails : {false, true}) {
        SCOPED_TRACE(errorFails ? "standard error fails" : "standard error takes all");
        RecordingStreams streams;
        streams.terminal = true;
        streams.errorFails = errorFails;
        const InProcessRun run =
            runWithStreams(streams, {"get", "--all", "a.dsk", "b.dsk", "-o", "out"});
        EXPECT_EQ(streams.shownProgress.empty(), errorFails);
        EXPECT_EQ(run.error, "");
        EXPECT_EQ(run.status, errorFails ? 1 : 0);
    }
}

}  // namespace

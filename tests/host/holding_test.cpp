// Holding the image, in-process: when each program holds it and lets go, what it does when
// another program holds it past the wait, and on a file system that gives no holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agat_tool.h"
#include "extractor.h"
#include "importer.h"
#include "memory_files.h"
#include "recording_console.h"
#include "recording_streams.h"
#include "run_error.h"
#include "run_error_of.h"
#include "sample_volumes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Holds = std::vector<std::string>;

struct AgatRun {
    int status;
    std::string output;
    std::string error;
};

AgatRun agatOn(MemoryDisk& disk, const std::vector<std::string>& arguments,
               const Bytes& input = {'H', 'I', '\n'}) {
    MemoryFiles files(disk, input);
    RecordingStreams streams;
    const int status = AgatTool(files, streams, HostEncoding::utf8(), arguments).run();
    return {status, streams.output, streams.error};
}

// A reader holds the image shared before its first read and lets go once the volume is
// scanned: the table, the 15 catalog sectors and the two lists, 18 reads, before any data;
// a writer holds it exclusively before its first read and keeps it to the end.
TEST(Holding, ReadersHoldWhileTheyReadTheVolumeAndWritersToTheirLastWrite) {
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        Holds holds;
    } cases[] = {
        {"ls", {"ls", "disk.dsk"}, {"shared 0", "release 18"}},
        {"cat", {"cat", "disk.dsk", "FIRST"}, {"shared 0", "release 18"}},
        {"check", {"check", "disk.dsk"}, {"shared 0", "release 18"}},
        {"put", {"put", "disk.dsk", "NOTE.TXT"}, {"exclusive 0"}},
        {"rm", {"rm", "disk.dsk", "FIRST"}, {"exclusive 0"}},
        {"mv", {"mv", "disk.dsk", "FIRST", "THIRD"}, {"exclusive 0"}},
        {"lock", {"lock", "disk.dsk", "FIRST"}, {"exclusive 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryDisk disk{partlyUsedVolume(), {}, {}, 0, false, {}};
        const AgatRun run = agatOn(disk, c.arguments);
        EXPECT_EQ(run.status, 0) << run.error;
        EXPECT_EQ(disk.holds, c.holds);
    }

    MemoryDisk extracted{partlyUsedVolume(), {}, {}, 0, false, {}};
    MemoryFiles files(extracted);
    RecordingConsole console({"FIRST"});
    Extractor(console, files, {"disk.dsk", "out/"}).run();
    EXPECT_EQ(extracted.holds, (Holds{"shared 0", "release 18"}));
    EXPECT_NE(console.text().find(" Processing..."), std::string::npos);

    MemoryDisk imported{partlyUsedVolume(), {}, {}, 0, false, {}};
    MemoryFiles importFiles(imported, {'H', 'I'});
    RecordingConsole importConsole;
    Importer(importConsole, importFiles, {"disk.dsk", "NOTE.TXT"}).run();
    EXPECT_EQ(imported.holds, Holds{"exclusive 0"});
    EXPECT_FALSE(imported.writes.empty());
}

// Held by another past the wait: agat changes nothing and says so, the two programs end with
// the run-time error 33, the lock-violation number, before they read the volume.
TEST(Holding, AnImageHeldPastTheWaitIsLeftAloneAndReported) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"ls", "disk.dsk"}, {"put", "disk.dsk", "NOTE.TXT"}, {"rm", "disk.dsk", "FIRST"}}) {
        SCOPED_TRACE(arguments.front());
        MemoryDisk disk{partlyUsedVolume(), {}, {}, 0, false, {}};
        disk.holdOutcome = HoldOutcome::heldByAnother;
        const AgatRun run = agatOn(disk, arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.error,
                  "agat: disk.dsk: waiting for another program\n"
                  "agat: disk.dsk: held by another program\n");
        EXPECT_TRUE(disk.reads.empty());
        EXPECT_TRUE(disk.writes.empty());
    }
    MemoryDisk read{partlyUsedVolume(), {}, {}, 0, false, {}};
    read.holdOutcome = HoldOutcome::heldByAnother;
    MemoryFiles readFiles(read);
    RecordingConsole console({"FIRST"});
    const RunError extractor = runErrorOf([&] {
        Extractor(console, readFiles, {"disk.dsk", "out/"}).run();
    });
    EXPECT_EQ(extractor.code, 33);
    EXPECT_EQ(extractor.operation, "holdImage");
    EXPECT_TRUE(read.reads.empty());

    MemoryDisk written{partlyUsedVolume(), {}, {}, 0, false, {}};
    written.holdOutcome = HoldOutcome::heldByAnother;
    MemoryFiles writeFiles(written, {'H', 'I'});
    RecordingConsole importConsole;
    const RunError importer = runErrorOf([&] {
        Importer(importConsole, writeFiles, {"disk.dsk", "NOTE.TXT"}).run();
    });
    EXPECT_EQ(importer.code, 33);
    EXPECT_EQ(importer.operation, "holdImage");
    EXPECT_TRUE(written.reads.empty());
    EXPECT_TRUE(written.writes.empty());
}

// A file system that gives no holds: the work is done as before, and agat says so once.
TEST(Holding, WithoutHoldsTheRunGoesOnAndAgatSaysSoOnce) {
    MemoryDisk disk{partlyUsedVolume(), {}, {}, 0, false, {}};
    disk.holdOutcome = HoldOutcome::unsupported;
    const AgatRun listed = agatOn(disk, {"ls", "disk.dsk", "disk.dsk"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.error,
              "agat: disk.dsk: the file system gives no locks, so the image is used without "
              "holding it\n");
    EXPECT_EQ(listed.output.find("disk.dsk:\ntitle: \nT     4  FIRST\n"), 0u) << listed.output;

    const AgatRun stored = agatOn(disk, {"put", "disk.dsk", "NOTE.TXT"});
    EXPECT_EQ(stored.status, 0);
    EXPECT_NE(agatOn(disk, {"cat", "disk.dsk", "NOTE.TXT"}).output.find("HI"), std::string::npos);

    MemoryFiles files(disk, {'H', 'O'});
    RecordingConsole console;
    EXPECT_EQ(Importer(console, files, {"disk.dsk", "MORE.TXT"}).run(), 0);
    EXPECT_NE(console.text().find("Split to 1 parts"), std::string::npos);
}

}  // namespace

// The close of an image that was written is checked: a network share or a full quota may
// say only then that the sectors written could not be kept, and a run that ignored it would
// report success for writes that were lost. A close of an image only read loses nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agat_tool.h"
#include "extractor.h"
#include "importer.h"
#include "memory_files.h"
#include "memory_image.h"
#include "process_runner.h"
#include "program_runners.h"
#include "program_runs.h"
#include "recording_console.h"
#include "recording_streams.h"
#include "run_error.h"
#include "run_error_of.h"
#include "temp_dir.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// LETTER, "HI", on an otherwise blank volume.
Bytes letterVolume() {
    VolumeBuilder builder;
    builder.textFile(agatCodes("LETTER"), agatCodes("HI"));
    return builder.build();
}

TEST(ImageClose, AFailedCloseAfterAWriteIsError101AndAfterReadsNoError) {
    enum class Use { read, written, writtenTogether };
    const struct {
        const char* what;
        Use use;
        bool closeFails;
        bool fails;
    } cases[] = {
        {"written, the close fails", Use::written, true, true},
        {"written together, the close fails", Use::writtenTogether, true, true},
        {"only read, the close fails", Use::read, true, false},
        {"written, the close succeeds", Use::written, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryImage memory(Bytes(560 * 256, 0));
        memory.disk.closeFails = c.closeFails;
        SectorBuffer sector{};
        const SectorAddress addresses[] = {{1, 0}, {1, 1}};
        const SectorBuffer sectors[] = {sector, sector};
        if (c.use == Use::read) memory.image.readSector({1, 0}, sector);
        if (c.use == Use::written) memory.image.writeSector({1, 0}, sector);
        if (c.use == Use::writtenTogether) memory.image.writeSectors(addresses, sectors);

        if (c.fails) {
            const RunError error = runErrorOf([&] { memory.image.close(); });
            EXPECT_EQ(error.code, 101);
            EXPECT_EQ(error.operation, "closeImage");
            EXPECT_EQ(error.detail, "close failed: Input/output error");
        } else {
            EXPECT_NO_THROW(memory.image.close());
        }
        EXPECT_EQ(memory.disk.closes, 1u);
        // Closed either way: what comes after is a transfer on an image that is not open.
        EXPECT_EQ(runErrorOf([&] { memory.image.readSector({1, 0}, sector); }).code, 103);
    }
}

// agat's writers in-process over an image whose close fails: the run is refused, the image
// named with the reason.
TEST(ImageClose, AgatReportsAFailedCloseOfTheImageItChanged) {
    const std::vector<std::string> commands[] = {
        {"rm", "disk.dsk", "LETTER"},
        {"mv", "disk.dsk", "LETTER", "NOTE"},
        {"lock", "disk.dsk", "LETTER"},
        {"put", "disk.dsk", "NOTE.TXT"},
    };
    for (const std::vector<std::string>& arguments : commands) {
        SCOPED_TRACE(arguments.front());
        MemoryDisk disk{letterVolume(), {}, {}, 0, false, {}};
        disk.closeFails = true;
        MemoryFiles files(disk, {'O', 'K'});
        RecordingStreams streams;
        EXPECT_EQ(AgatTool(files, streams, HostEncoding::utf8(), arguments).run(), 1);
        EXPECT_EQ(streams.error, "agat: disk.dsk: close failed: Input/output error\n");
        EXPECT_EQ(disk.closes, 1u);
    }
}

// A blank volume with `entries` texts F of one sector each: 105 fill the catalog.
Bytes volumeWithEntries(int entries) {
    VolumeBuilder builder;
    for (int i = 0; i < entries; ++i) builder.textFile(agatCodes("F"), {0xC1});
    return builder.build();
}

TEST(ImageClose, TheImporterEndsWith101WhenTheImageItWroteIsNotKept) {
    const struct {
        const char* what;
        Bytes image;
        std::size_t inputLength;
    } cases[] = {
        {"a text stored whole", letterVolume(), 300},
        {"the catalog full after the first part", volumeWithEntries(104), 20480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryDisk disk{c.image, {}, {}, 0, false, {}};
        disk.closeFails = true;
        MemoryFiles files(disk, Bytes(c.inputLength, 'A'));
        RecordingConsole console;
        const RunError error = runErrorOf([&] {
            Importer(console, files, {"disk.dsk", "NOTE.TXT"}).run();
        });
        EXPECT_EQ(error.code, 101);
        EXPECT_EQ(error.operation, "closeImage");
        EXPECT_EQ(disk.closes, 1u);
    }
}

// Neither program writes here, so a close that fails loses nothing and the run goes on as
// ever: the importer that finds the catalog full at once, the extractor.
TEST(ImageClose, ARunThatWroteNothingIsNotFailedByTheClose) {
    MemoryDisk full{volumeWithEntries(105), {}, {}, 0, false, {}};
    full.closeFails = true;
    MemoryFiles importing(full, Bytes(100, 'A'));
    RecordingConsole importer;
    EXPECT_EQ(Importer(importer, importing, {"disk.dsk", "NOTE.TXT"}).run(), 0);
    EXPECT_TRUE(importer.text().ends_with(" Processing...\r\n\a No Free File Part\r\n"))
        << importer.text();
    EXPECT_EQ(full.closes, 1u);

    MemoryDisk letter{letterVolume(), {}, {}, 0, false, {}};
    letter.closeFails = true;
    MemoryFiles extracting(letter);
    RecordingConsole extractor({"LETTER"});
    EXPECT_EQ(Extractor(extractor, extracting, {"disk.dsk", "out/"}).run(), 0);
    EXPECT_EQ(extracting.outputs["out/LETTER.txt"], "HI");
    EXPECT_EQ(letter.closes, 1u);
}

// Under strace every close() of the real program fails with EIO; the image's is the one a
// writer checks.
TEST(ImageClose, TheRealWritersReportAFailedCloseOfTheImage) {
    if (const char* why = whyNoTracedRuns()) GTEST_SKIP() << why;
    const struct {
        const char* program;
        std::vector<std::string> arguments;
        int status;
        std::string outputEnd;
        std::string error;
    } runs[] = {
        {AGAT_BINARY,
         {"rm", "disk.dsk", "LETTER"},
         1,
         "",
         "agat: disk.dsk: close failed: Input/output error\n"},
        {TIRMAXOL_BINARY,
         {"disk.dsk", "NOTE.TXT"},
         101,
         "\r Complete 85%Runtime error 101 at closeImage.\r\n",
         ""},
    };
    for (const auto& run : runs) {
        const ProgramRun untraced{run.program, run.arguments, ""};
        SCOPED_TRACE(describe(untraced));
        TempDir dir;
        dir.write("disk.dsk", letterVolume());
        dir.write("NOTE.TXT", Bytes(300, 'A'));
        const ProgramRun traced = underStrace(untraced, "close", "error=EIO");
        const ProcessResult result =
            runProcess(traced.program, traced.arguments, "", inFolder(dir.path()));
        EXPECT_EQ(result.exitStatus, run.status);
        EXPECT_TRUE(result.output.ends_with(run.outputEnd)) << result.output;
        EXPECT_EQ(result.error, run.error);
    }
}

}  // namespace

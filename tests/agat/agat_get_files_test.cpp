/*
 * Checks that agat get puts a host file in place whole or not at all, at three levels: the tool
 * in-process with writes and moves made to fail, the staged file on a real folder, and the built
 * program under a file size limit. A staged file collects its writes out of sight, appears at its
 * path only when it is finished, and vanishes if it is dropped before that. The tests compare
 * whole folders as maps from name to content, so a forgotten temporary file shows up as an extra
 * entry.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "agat_tool.h"
#include "memory_files.h"
#include "process_runner.h"
#include "recording_streams.h"
#include "system_files.h"
#include "temp_dir.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Files = std::map<std::string, std::string>;

// LETTER and NOTE, and BROKEN, a text whose list lies past the end of the image.
Bytes twoTextsAndABrokenOne() {
    VolumeBuilder builder;
    builder.textFile(agatCodes("LETTER"), agatCodes("HI"));
    builder.textFile(agatCodes("NOTE"), agatCodes("ONE"));
    // An image of 143,360 bytes has 35 tracks of 4,096, so track 40 cannot exist in it. The entry
    // itself is sound, and the fault shows only when the text is read.
    builder.entry(agatCodes("BROKEN"), 0x00, {40, 0}, 1);
    return builder.build();
}

// agat get in-process over the image of twoTextsAndABrokenOne(), the host's files in memory.
TEST(AgatGetFiles, AFailedWriteOrMoveNamesTheFileAndLeavesNoPartOfIt) {
    // In each failing case the other file is still written, so one failure does not end the run
    // but does set its status to 1.
    const struct {
        const char* what;
        std::vector<std::string> names;
        bool force;
        // Both count from 1 over the whole run, and 0 lets everything succeed. LETTER and NOTE
        // take one write and one move each, so 2 falls on NOTE.
        std::size_t failingWrite, failingMove;
        Files before;
        int status;
        std::string error;
        Files after;
    } cases[] = {
        {"nothing fails",
         {"LETTER", "NOTE"},
         false,
         0,
         0,
         {},
         0,
         "",
         {{"out/LETTER", "HI"}, {"out/NOTE", "ONE"}}},
        {"--force replaces a file whole",
         {"LETTER", "NOTE"},
         true,
         0,
         0,
         {{"out/LETTER", "old"}},
         0,
         "",
         {{"out/LETTER", "HI"}, {"out/NOTE", "ONE"}}},
        {"the first write fails",
         {"LETTER", "NOTE"},
         false,
         1,
         0,
         {},
         1,
         "agat: out/LETTER: No space left on device\n",
         {{"out/NOTE", "ONE"}}},
        {"the second write fails",
         {"LETTER", "NOTE"},
         false,
         2,
         0,
         {},
         1,
         "agat: out/NOTE: No space left on device\n",
         {{"out/LETTER", "HI"}}},
        {"the first move fails",
         {"LETTER", "NOTE"},
         false,
         0,
         1,
         {},
         1,
         "agat: out/LETTER: Permission denied\n",
         {{"out/NOTE", "ONE"}}},
        {"the second move fails",
         {"LETTER", "NOTE"},
         false,
         0,
         2,
         {},
         1,
         "agat: out/NOTE: Permission denied\n",
         {{"out/LETTER", "HI"}}},
        {"a write fails under --force",
         {"LETTER", "NOTE"},
         true,
         1,
         0,
         {{"out/LETTER", "old"}},
         1,
         "agat: out/LETTER: No space left on device\n",
         {{"out/LETTER", "old"}, {"out/NOTE", "ONE"}}},
        {"a move fails under --force",
         {"LETTER", "NOTE"},
         true,
         0,
         1,
         {{"out/LETTER", "old"}},
         1,
         "agat: out/LETTER: Permission denied\n",
         {{"out/LETTER", "old"}, {"out/NOTE", "ONE"}}},
        {"a file there is refused without --force",
         {"LETTER", "NOTE"},
         false,
         0,
         0,
         {{"out/LETTER", "old"}},
         1,
         "agat: out/LETTER: File exists (--force replaces a file)\n",
         {{"out/LETTER", "old"}, {"out/NOTE", "ONE"}}},
        {"a fault reading the image is the image's",
         {"BROKEN", "NOTE"},
         false,
         0,
         0,
         {},
         1,
         "agat: disk.dsk: BROKEN: a link names track 40 sector 0, past the end of the image\n",
         {{"out/NOTE", "ONE"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Disk, files and streams are made anew for each case; otherwise outputs and failure
        // counts would carry over.
        MemoryDisk disk{twoTextsAndABrokenOne(), {}, {}, 0, false, {}};
        MemoryFiles files(disk);
        // These are the files already on the host when the run starts, which the --force cases
        // must keep if the replacement fails.
        files.outputs = c.before;
        files.failingStagedWrite = c.failingWrite;
        files.failingStagedMove = c.failingMove;
        RecordingStreams streams;
        std::vector<std::string> arguments = {"get", "disk.dsk"};
        arguments.insert(arguments.end(), c.names.begin(), c.names.end());
        arguments.insert(arguments.end(), {"-o", "out"});
        if (c.force) arguments.push_back("--force");
        EXPECT_EQ(AgatTool(files, streams, HostEncoding::utf8(), arguments).run(), c.status);
        EXPECT_EQ(streams.error, c.error);
        EXPECT_EQ(streams.output, "");
        EXPECT_EQ(files.outputs, c.after);  // no temporary file among them
    }
}

// Host text goes in unchanged, unlike agatCodes, which gives the codes used on the image.
Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The host's staged file on real files: what is at the path when it is finished, when a file
// appears there meanwhile, and when it is dropped unfinished.
TEST(SystemStagedFile, AppearsOnlyWholeAndReplacesOnlyWhenAsked) {
    // Being finished and being moved are separate: finish can be called and still refuse, when a
    // file has appeared and replacing was not asked for.
    const struct {
        const char* what;
        bool replace;
        const char* appearing;  // a file another program makes at the path meanwhile
        bool finished;
        bool moved;
        Files after;
    } cases[] = {
        {"finished", false, nullptr, true, true, {{"T", "new"}}},
        {"a file appears, not replaced", false, "theirs", true, false, {{"T", "theirs"}}},
        {"a file appears, replaced", true, "theirs", true, true, {{"T", "new"}}},
        {"dropped unfinished", false, nullptr, false, false, {}},
        {"dropped unfinished, a file there", true, "theirs", false, false, {{"T", "theirs"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SystemFiles files;
        std::string why;
        {
            // The block around this ends the staged file's life before the folder is compared. For
            // the unfinished cases that is the step that must remove the temporary file.
            const auto file = files.createStagedFile(dir.file("T"), c.replace, why);
            ASSERT_NE(file, nullptr) << why;
            // Two writes show that the pieces are appended: "ne" and "w" must end up as "new".
            ASSERT_TRUE(file->write("ne", why)) << why;
            ASSERT_TRUE(file->write("w", why)) << why;
            // Only the name T is looked for, since a temporary file may rightly be in the folder
            // at this point.
            EXPECT_EQ(folderFiles(dir.path()).count("T"), 0u);  // nothing there until finished
            // The file appears after createStagedFile has found the path empty, so finish has to
            // look again and cannot rely on the earlier answer.
            if (c.appearing) dir.write("T", bytesOf(c.appearing));
            if (c.finished) {
                EXPECT_EQ(file->finish(why), c.moved);
                // The reason is set only on failure; a successful finish leaves the string empty.
                EXPECT_EQ(why.empty(), c.moved) << why;
            }
        }
        EXPECT_EQ(folderFiles(dir.path()), c.after);  // and no temporary file
    }
}

TEST(SystemStagedFile, IsRefusedWhenAFileIsThereUnlessReplacing) {
    TempDir dir;
    dir.write("T", bytesOf("old"));
    SystemFiles files;
    std::string why;
    // With a file there from the start the refusal comes at creation, before anything is written,
    // and a null result comes with a reason.
    EXPECT_EQ(files.createStagedFile(dir.file("T"), false, why), nullptr);
    EXPECT_NE(why, "");
    EXPECT_EQ(folderFiles(dir.path()), (Files{{"T", "old"}}));
    std::string replacing;
    // A fresh string is used because the first one already holds the refusal. The result is
    // dropped at once, unfinished.
    EXPECT_NE(files.createStagedFile(dir.file("T"), true, replacing), nullptr) << replacing;
}

// Runs the built program with a limit in bytes on the files it writes; the test's own writes, such
// as the image of 143,360 bytes, are made outside it.
ProcessResult agat(const std::vector<std::string>& arguments, long fileSizeLimit) {
    ProcessOptions options;
    options.fileSizeLimit = fileSizeLimit;
    return runProcess(AGAT_BINARY, arguments, "", options);
}

// The real agat get on a medium that fills up: the file that does not fit is reported and
// not there at all, so a second run with room writes it without --force.
TEST(AgatGetFiles, AFileTooLargeForTheMediumIsReportedAndLeavesNothing) {
    if (const char* why = whyNoFileSizeLimit()) GTEST_SKIP() << why;
    VolumeBuilder builder;
    builder.textFile(agatCodes("LONG"), Bytes(20000, 0xC1));  // "A" 20,000 times
    const struct {
        const char* what;
        bool force;
        Files before;
    } cases[] = {
        {"a new file", false, {}},
        {"--force over a file", true, {{"LONG", "old"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string image = dir.write("disk.dsk", builder.build());
        const std::string out = dir.file("out");
        makeFolder(out);
        for (const auto& [name, text] : c.before) dir.write("out/" + name, bytesOf(text));
        std::vector<std::string> arguments = {"get", image, "LONG", "-o", out};
        if (c.force) arguments.push_back("--force");

        // 5,000 bytes is a quarter of the text, so the write fails with part of it already
        // accepted, the case in which a remainder could stay behind.
        const ProcessResult full = agat(arguments, 5000);
        EXPECT_EQ(full.error, "agat: " + out + "/LONG: File too large\n");
        EXPECT_EQ(full.exitStatus, 1);
        EXPECT_EQ(folderFiles(out), c.before);  // no part of LONG, no temporary file

        // The arguments are the same as before. In the case without --force, any remainder called
        // LONG would make this run refuse with "File exists".
        const ProcessResult roomy = agat(arguments, 1 << 20);
        EXPECT_EQ(roomy.error, "");
        EXPECT_EQ(roomy.exitStatus, 0);
        EXPECT_EQ(folderFiles(out), (Files{{"LONG", std::string(20000, 'A')}}));
    }
}

}  // namespace

/*
 * Checks that formatting leaves either a complete blank volume at the path or whatever was there
 * before. The tests call formatImage on real files, on files in memory that fail at a chosen step,
 * and through whole runs of the importer, which formats when the image cannot be opened and the
 * answer is yes. The outcome tells a new volume, a file already present and a format error apart;
 * a failing catalog track is thrown as a RunError instead. Each test compares the screen text too,
 * as it shows how far the work got.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "expected_blank_image.h"
#include "expected_texts.h"
#include "image_compare.h"
#include "image_formatter.h"
#include "importer.h"
#include "memory_files.h"
#include "process_runner.h"
#include "program_runners.h"
#include "recording_console.h"
#include "run_error.h"
#include "run_error_of.h"
#include "system_files.h"
#include "temp_dir.h"
#include "volume_checker.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(FormatImage, WritesTheBlankVolumeByteForByte) {
    TempDir dir;
    const std::string path = dir.file("new.dsk");
    RecordingConsole console;
    SystemFiles files;
    EXPECT_EQ(formatImage(console, files, path), FormatOutcome::formatted);
    EXPECT_TRUE(sameImage(expectedBlankImage(), readFileBytes(path)));
    EXPECT_EQ(console.text(), "\r\n Formating...\r\n" + FORMAT_PROGRESS + "\r\n");
    EXPECT_TRUE(checkVolume(readFileBytes(path)).empty());
}

// A file that appeared at the path after the prompt, another run's image, is never truncated.
TEST(FormatImage, AFileThereAlreadyIsLeftWholeAndSaidToHaveAppeared) {
    TempDir dir;
    // 200000 bytes are more than the 560 * 256 = 143360 of a volume, so both a truncation and an
    // overwritten beginning would be seen.
    const std::string path = dir.write("new.dsk", Bytes(200000, 0x55));
    RecordingConsole console;
    SystemFiles files;
    EXPECT_EQ(formatImage(console, files, path), FormatOutcome::appeared);
    EXPECT_EQ(readFileBytes(path), Bytes(200000, 0x55));
    EXPECT_EQ(console.text(), "");
}

TEST(FormatImage, AFolderThatDoesNotExistIsAFormatError) {
    TempDir dir;
    RecordingConsole console;
    SystemFiles files;
    EXPECT_EQ(formatImage(console, files, dir.file("missing/new.dsk")), FormatOutcome::formatError);
    // The heading is shown once the file has been created, so a failed creation leaves the screen
    // empty.
    EXPECT_EQ(console.text(), "");
}

// Formatting on files in memory, failing where a medium can fail.
struct FailedFormat {
    const char* what;
    bool creationFails;
    // Counts written blocks from 1, a block being one track; 0 lets them all succeed.
    std::size_t failingBlock;
    // Makes the closing step fail, after the tracks have been written.
    bool finishFails;
    std::string screen;
};

TEST(FormatImage, AFailedCreationOrTrackIsAFormatErrorThatLeavesNoFile) {
    const FailedFormat cases[] = {
        {"cannot create", true, 0, false, ""},
        {"first track", false, 1, false, "\r\n Formating...\r\n"},
        {"eleventh track", false, 11, false,
         "\r\n Formating...\r\n\r Complete 0%\r Complete 3%\r Complete 6%\r Complete 9%"
         "\r Complete 12%\r Complete 15%\r Complete 18%\r Complete 21%\r Complete 24%"
         "\r Complete 26%"},
        // Written whole, but the close says the tracks were not kept or the path is refused.
        {"cannot take its path", false, 0, true, "\r\n Formating...\r\n" + FORMAT_PROGRESS},
    };
    for (const FailedFormat& failure : cases) {
        SCOPED_TRACE(failure.what);
        MemoryDisk disk{};
        MemoryFiles files(disk);
        // Set before formatting, so that the path counts as free and creation is tried.
        files.imageExists = false;
        files.creationFails = failure.creationFails;
        files.failingBlock = failure.failingBlock;
        files.finishFails = failure.finishFails;
        RecordingConsole console;
        EXPECT_EQ(formatImage(console, files, "new.dsk"), FormatOutcome::formatError);
        EXPECT_EQ(console.text(), failure.screen);
        EXPECT_FALSE(files.imageExists);
        EXPECT_TRUE(disk.bytes.empty());  // nothing was ever at the path
        // A file that could not be created leaves nothing to discard; in the other cases the
        // unfinished one is discarded once.
        EXPECT_EQ(files.discarded.size(), failure.creationFails ? 0u : 1u);
    }
}

// The run-time error as ever, but the volume without its catalog never takes the path.
TEST(FormatImage, AFailedCatalogTrackIsError101AndLeavesNoFile) {
    MemoryDisk disk{};
    MemoryFiles files(disk);
    files.imageExists = false;
    files.failingBlock = 36;  // the catalog track, written again after the 35 zero tracks
    RecordingConsole console;
    const RunError error = runErrorOf([&] { formatImage(console, files, "new.dsk"); });
    EXPECT_EQ(error.code, 101);
    EXPECT_EQ(error.operation, "formatImage");
    // The line end that follows the progress after a successful format is missing, because the
    // error is thrown first.
    EXPECT_EQ(console.text(), "\r\n Formating...\r\n" + FORMAT_PROGRESS);
    EXPECT_FALSE(files.imageExists);
    EXPECT_TRUE(disk.bytes.empty());
    EXPECT_EQ(files.discarded, std::vector<std::string>{"new.dsk"});
}

// A whole import run in memory that creates its image first.
TEST(FormatImage, AnImportIntoANewImageFormatsItThenStoresTheText) {
    MemoryDisk disk{};
    // CR LF in the host's text is stored as the single code 0x8D, and the letters get their high
    // bit: H, 0x48, becomes 0xC8.
    MemoryFiles files(disk, {'H', 'I', '\r', '\n'});
    files.imageExists = false;
    RecordingConsole console({"y"});
    EXPECT_EQ(Importer(console, files, {"new.dsk", "NOTE.TXT"}).run(), 0);
    EXPECT_EQ(console.text(), BANNER +
                                  "\a Can't opening file : new.dsk\r\n Create new file (Y/N)?y\r\n"
                                  "\r\n Formating...\r\n" +
                                  FORMAT_PROGRESS +
                                  "\r\n\r\n Processing...\r\n\r Complete 100%\r\n"
                                  " File NOTE.TXT Split to 1 parts\r\n");
    EXPECT_TRUE(checkVolume(disk.bytes).empty());
    const std::vector<CatalogFile> stored = listFiles(disk.bytes);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].text, (Bytes{0xC8, 0xC9, 0x8D}));
}

TEST(FormatImage, AReadOnlyFileIsLeftAsItWas) {
    if (const char* why = whyNoOtherUser()) GTEST_SKIP() << why;
    TempDir dir;
    // The program runs as another user, who must be able to enter the folder and read the text but
    // not write the image. An ordinary user is needed because permission bits do not hold back
    // root.
    chmod(dir.path().c_str(), 0755);
    const std::string image = dir.write("ro.dsk", Bytes(10, 0x42));
    const std::string text = dir.write("a.txt", {'x'});
    chmod(image.c_str(), 0444);
    chmod(text.c_str(), 0666);
    const ProcessResult result = tirmaxol({image, text}, "y\n", asUser(unprivilegedUid()));
    EXPECT_EQ(result.output, BANNER + "\a Can't opening file : " + image +
                                 "\r\n Create new file (Y/N)?y\r\n\r\n Format error\r\n");
    // A format error is reported on the screen alone; the exit status stays 0.
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(sameImage(Bytes(10, 0x42), readFileBytes(image)));
}

TEST(FormatImage, AMediumThatFillsUpLeavesNoPartialFile) {
    if (const char* why = whyNoFileSizeLimit()) GTEST_SKIP() << why;
    TempDir dir;
    const std::string text = dir.write("a.txt", {'x'});
    ProcessOptions options;
    // Ten tracks of 4096 bytes fit, and the eleventh gets only 100 bytes. The progress therefore
    // stops at 26%, as in the case in memory where the eleventh track fails.
    options.fileSizeLimit = 10 * 4096 + 100;  // the 11th track cannot be written whole
    const ProcessResult result = tirmaxol({dir.file("new.dsk"), text}, "Y\n", options);
    EXPECT_TRUE(result.output.ends_with("\r Complete 24%\r Complete 26%\r\n Format error\r\n"))
        << result.output;
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_FALSE(fileExists(dir.file("new.dsk")));
}

}  // namespace

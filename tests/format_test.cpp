/*
 * Checks the formatting of a new image, through formatImage in-process and through the real
 * program's offer to create a file. A successful run is compared byte for byte with a blank volume
 * built here without the formatter. The failing runs check the messages and what is left on the
 * disk: an old file untouched, or no half-written new one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "expected_texts.h"
#include "image_compare.h"
#include "image_formatter.h"
#include "process_runner.h"
#include "program_runners.h"
#include "recording_console.h"
#include "temp_dir.h"
#include "volume_checker.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The blank catalog track, written out from the format's table.
Bytes expectedBlankImage() {
    // 35 tracks of 16 sectors of 256 bytes.
    Bytes image(143360, 0x00);
    std::uint8_t* vtoc = image.data() + 17 * 4096;
    const Bytes identity = {0x11, 0x0F, 0x00, 0x00, 0x00, 0xFE};
    const Bytes geometry = {0x11, 0x01, 0x00, 0x00, 0x23, 0x10, 0x00, 0x01};
    std::copy(identity.begin(), identity.end(), vtoc + 0x01);
    std::copy(geometry.begin(), geometry.end(), vtoc + 0x30);
    vtoc[0x27] = 0x7A;
    // The map has four bytes a track, and a set bit means free: two 0xFF bytes free all 16
    // sectors, for track 1 at 0x3C and 0x3D. Tracks 0 and 17 stay zero, in use.
    for (unsigned track = 1; track <= 34; ++track) {
        if (track == 17) continue;
        vtoc[0x38 + 4 * track] = 0xFF;
        vtoc[0x39 + 4 * track] = 0xFF;
    }
    // Each catalog sector links to the one below it, from 15 down to 2. Sector 1 keeps a zero
    // link, which ends the chain.
    for (unsigned sector = 15; sector >= 2; --sector) {
        vtoc[256 * sector + 1] = 0x11;
        vtoc[256 * sector + 2] = std::uint8_t(sector - 1);
    }
    return image;
}

TEST(FormatImage, WritesTheBlankVolumeByteForByte) {
    TempDir dir;
    const std::string path = dir.write("new.dsk", Bytes(200000, 0x55));  // truncated first
    RecordingConsole console;
    EXPECT_TRUE(formatImage(console, path));
    EXPECT_TRUE(sameImage(expectedBlankImage(), readFileBytes(path)));
    EXPECT_EQ(console.text(), "\r\n Formating...\r\n" + FORMAT_PROGRESS + "\r\n");
    EXPECT_TRUE(checkVolume(readFileBytes(path)).empty());
}

TEST(FormatImage, AFolderThatDoesNotExistIsAFormatError) {
    TempDir dir;
    RecordingConsole console;
    EXPECT_FALSE(formatImage(console, dir.file("missing/new.dsk")));
    EXPECT_EQ(console.text(), "\r\n Format error\r\n");
}

TEST(FormatImage, AReadOnlyFileIsLeftAsItWas) {
    TempDir dir;
    // The program runs as another user, who must be able to enter the folder and read the text but
    // not write the image. Root would not be stopped by mode 0444.
    chmod(dir.path().c_str(), 0755);
    const std::string image = dir.write("ro.dsk", Bytes(10, 0x42));
    const std::string text = dir.write("a.txt", {'x'});
    chmod(image.c_str(), 0444);
    chmod(text.c_str(), 0666);
    const ProcessResult result = tirmaxol({image, text}, "y\n", asUser(unprivilegedUid()));
    EXPECT_EQ(result.output, BANNER + "\a Can't opening file : " + image +
                                 "\r\n Create new file (Y/N)?y\r\n\r\n Format error\r\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(sameImage(Bytes(10, 0x42), readFileBytes(image)));
}

TEST(FormatImage, AMediumThatFillsUpLeavesNoPartialFile) {
    TempDir dir;
    const std::string text = dir.write("a.txt", {'x'});
    ProcessOptions options;
    options.fileSizeLimit = 10 * 4096 + 100;  // the 11th track cannot be written whole
    const ProcessResult result = tirmaxol({dir.file("new.dsk"), text}, "Y\n", options);
    EXPECT_TRUE(result.output.ends_with("\r Complete 24%\r Complete 26%\r\n Format error\r\n"))
        << result.output;
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_FALSE(fileExists(dir.file("new.dsk")));
}

}  // namespace

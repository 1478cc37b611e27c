/*
 * Runs the Tirmaxol importer as a separate process on images and texts made in a temporary
 * directory, then checks its screen output, its exit status and the bytes left in the image. Most
 * tests go the same way: build a volume, write it out, run the program with its answers on
 * standard input, and read the image back for the volume checker or a byte comparison. Nothing is
 * shared between tests but constant texts and helpers, since each makes its own directory. Within
 * a test, successive runs may use one image, so their order can matter.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "expected_texts.h"
#include "image_compare.h"
#include "image_offsets.h"
#include "process_runner.h"
#include "program_runners.h"
#include "temp_dir.h"
#include "volume_builder.h"
#include "volume_checker.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string CANT_OPEN = "\a Can't opening file : ";
const std::string CREATE = " Create new file (Y/N)?";

// Creates the file empty and then stretches it to `length`. On a file system with sparse files the
// added range takes almost no disk space, which makes a 4 GiB input affordable.
std::string sparseFile(const TempDir& dir, const std::string& name, std::uintmax_t length) {
    const std::string path = dir.write(name, {});
    std::filesystem::resize_file(path, length);
    return path;
}

TEST(TirmaxolCommandLine, HelpAndVersionAnswerOnlyWhenTheyAreTheOnlyArgument) {
    for (const char* asked : {"--help", "-h"}) {
        const ProcessResult help = tirmaxol({asked});
        EXPECT_TRUE(help.output.starts_with("Usage: Tirmaxol IMAGE TEXTFILE\r\n")) << help.output;
        EXPECT_EQ(help.exitStatus, 0);
    }
    const ProcessResult version = tirmaxol({"--version"});
    EXPECT_EQ(version.output, "Tirmaxol 1.0.0\r\n");
    EXPECT_EQ(version.exitStatus, 0);
    // With two arguments --help is a path like any other.
    TempDir dir;
    // Neither path exists here, so the message naming --help shows both that it was taken as the
    // input file and that the input is tried before the image.
    const ProcessResult input = tirmaxol({dir.file("disk.dsk"), "--help"});
    EXPECT_EQ(input.output, BANNER + CANT_OPEN + "--help\r\n");
}

TEST(TirmaxolCommandLine, FewerThanTwoArgumentsShowTheUsage) {
    // The first element is spelled out in full because the list's element type is deduced from it;
    // the inner braces alone would give the compiler no type.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"disk.dsk"}}) {
        const ProcessResult result = tirmaxol(arguments);
        EXPECT_EQ(result.output,
                  BANNER + " USAGE: Tirmaxol.exe  <file name of Disk>  <input file>\r\n");
        EXPECT_EQ(result.exitStatus, 0);
    }
}

TEST(TirmaxolCommandLine, AMissingInputIsReportedBeforeTheImageIsLookedAt) {
    TempDir dir;
    // The "y" is bait: if the program got as far as offering to create the image, it would be told
    // to, and new.dsk would exist afterwards.
    const ProcessResult result = tirmaxol({dir.file("new.dsk"), dir.file("нет.txt")}, "y\n");
    EXPECT_EQ(result.output, BANNER + CANT_OPEN + piped(dir.file("нет.txt")) + "\r\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_FALSE(fileExists(dir.file("new.dsk")));
}

TEST(TirmaxolCommandLine, AReadOnlyInputCannotBeOpened) {
    if (const char* why = whyNoOtherUser()) GTEST_SKIP() << why;
    TempDir dir;
    // The other user must be able to pass through the directory to reach the files in it.
    chmod(dir.path().c_str(), 0755);
    const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
    const std::string text = dir.write("ro.txt", {'x'});
    // The image is writable by everyone and the text readable by everyone, so the one thing denied
    // to the other user is writing to the text. The run needs that user because root is not held
    // back by permission bits.
    chmod(image.c_str(), 0666);
    chmod(text.c_str(), 0444);
    const ProcessResult result = tirmaxol({image, text}, "", asUser(unprivilegedUid()));
    EXPECT_EQ(result.output, BANNER + CANT_OPEN + text + "\r\n");
}

TEST(TirmaxolCommandLine, AMissingImageIsCreatedOnlyWhenTheAnswerIsYes) {
    TempDir dir;
    const std::string text = dir.write("a.txt", {'x'});
    const std::string image = dir.file("new.dsk");
    // An empty line and a "y" after blanks both count as no. The image must still be missing after
    // each answer, or the next round would not get the question.
    for (const std::string answer : {"n", "N", "", "  y"}) {
        const ProcessResult result = tirmaxol({image, text}, answer + "\n");
        EXPECT_EQ(result.output, BANNER + CANT_OPEN + image + "\r\n" + CREATE + answer + "\r\n");
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_FALSE(fileExists(image));
    }
    // Standard input that ends without any line also counts as no, and the question's line is
    // still finished with CR LF.
    const ProcessResult ended = tirmaxol({image, text}, "");
    EXPECT_EQ(ended.output, BANNER + CANT_OPEN + image + "\r\n" + CREATE + "\r\n");
    EXPECT_FALSE(fileExists(image));
}

TEST(TirmaxolCommandLine, YesFormatsABlankImageAndImportsIntoIt) {
    TempDir dir;
    const std::string text = dir.write("HELLO.TXT", {'h', 'i', '\n'});
    const std::string image = dir.file("new.dsk");
    const ProcessResult result = tirmaxol({image, text, "ignored"}, "yes\n");
    EXPECT_EQ(result.output, BANNER + CANT_OPEN + image + "\r\n" + CREATE + "yes\r\n" +
                                 "\r\n Formating...\r\n" + FORMAT_PROGRESS + "\r\n\r\n" +
                                 " Processing...\r\n\r Complete 100%\r\n File " + text +
                                 " Split to 1 parts\r\n");
    EXPECT_EQ(result.exitStatus, 0);
    const Bytes written = readFileBytes(image);
    // 35 tracks of 16 sectors of 256 bytes: 35 * 16 * 256 = 143360.
    EXPECT_EQ(written.size(), 143360u);
    EXPECT_TRUE(checkVolume(written).empty());
    const std::vector<CatalogFile> files = listFiles(written);
    ASSERT_EQ(files.size(), 1u);
    // The letters are stored as capitals, 0x48 and 0x49 being ASCII H and I, and the line feed
    // becomes 0x8D, a carriage return with the top bit set.
    EXPECT_EQ(files[0].text, (Bytes{0x48, 0x49, 0x8D}));
}

TEST(TirmaxolCommandLine, AnInputThatDoesNotFitIsRefusedAndTheImageStaysAsItWas) {
    TempDir dir;
    const Bytes blank = VolumeBuilder().build();
    const std::string image = dir.write("disk.dsk", blank);
    // 133376 is the shortest length refused: it is exactly 521 * 256, but a text takes length /
    // 256 + 1 data sectors, so 522, and with 7 lists that makes 529 against 528 free. The last two
    // are 2^24 and 2^32, whose low bits are all zero, so a length or sector count cut to a
    // narrower integer would look small enough to fit.
    for (std::uint64_t length : {140000ull, 133376ull, 16777216ull, 4ull << 30}) {
        const std::string text = sparseFile(dir, "big.txt", length);
        const ProcessResult result = tirmaxol({image, text});
        EXPECT_EQ(result.output,
                  BANNER + "\a Agat Disk Full\r\n You Have Only 528 Free Blocks!  132Kb.\r\n")
            << length;
        EXPECT_EQ(result.exitStatus, 0);
    }
    EXPECT_TRUE(sameImage(blank, readFileBytes(image)));
}

TEST(TirmaxolCommandLine, AnInputThatNeedsEveryFreeSectorPasses) {
    TempDir dir;
    const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
    const std::string text = dir.write("full.txt", Bytes(133120, 'A'));  // 521 data, 7 lists
    const ProcessResult result = tirmaxol({image, text});
    EXPECT_TRUE(result.output.ends_with(" Split to 7 parts\r\n"));
    const Bytes written = readFileBytes(image);
    EXPECT_TRUE(checkVolume(written).empty());
    EXPECT_EQ(listFiles(written).size(), 7u);
    // Two map bytes hold the 16 sectors of a track, and a set bit would mean a free one, so both
    // must be zero on every track.
    for (std::size_t track = 0; track < 35; ++track) {  // no sector left free
        EXPECT_EQ(written[vtocByte(freeMapEntry(track))], 0) << track;
        EXPECT_EQ(written[vtocByte(freeMapEntry(track) + 1)], 0) << track;
    }
}

TEST(TirmaxolCommandLine, TheImagePartIsAskedAndOnlyThatVolumeChanges) {
    TempDir dir;
    Bytes two = VolumeBuilder().build();
    const Bytes first = two;
    const Bytes second = VolumeBuilder().title(agatCodes("TWO")).build();
    two.insert(two.end(), second.begin(), second.end());
    const std::string image = dir.write("two.dsk", two);
    const std::string text = dir.write("t.txt", {'Z'});
    // 3 is outside the range offered, so the question comes again and takes 2. A word, as in the
    // second run below, is not asked again but ends the run with status 106.
    const ProcessResult result = tirmaxol({image, text}, "3\n2\n");
    EXPECT_TRUE(result.output.starts_with(BANNER +
                                          " Enter file part (1/2):3\r\n Enter file part (1/2):2\r\n"
                                          " Processing...\r\n"));
    const Bytes written = readFileBytes(image);
    EXPECT_TRUE(sameImage(first, Bytes(written.begin(), written.begin() + 143360)));
    ASSERT_EQ(listFiles(written, 2).size(), 1u);
    EXPECT_TRUE(checkVolume(written, 2).empty());

    const ProcessResult word = tirmaxol({image, text}, "two\n");
    EXPECT_EQ(word.output,
              BANNER + " Enter file part (1/2):two\r\nRuntime error 106 at readInteger.\r\n");
    EXPECT_EQ(word.exitStatus, 106);
}

// Volume 1's catalog links to (36,15), the record of volume 2's first list: an entry written
// there would land on the other volume's file. The importer says it cannot open the image,
// asks nothing more and writes nothing.
TEST(TirmaxolCommandLine, AVolumeTheScanCannotVouchForIsNotWritten) {
    TempDir dir;
    Bytes two = VolumeBuilder().build();
    // Track 36 is past the volume's last track, 34, but still inside the two-volume file: sector
    // (36,15) starts at (36 * 16 + 15) * 256 = 151296, which is 7936 bytes into volume 2, its
    // sector (1,15).
    two[imageByte({17, 0}, VTOC_CATALOG_TRACK)] = 36;
    VolumeBuilder second;
    second.textFile(agatCodes("OTHER"), agatCodes("KEEP ME"));
    const Bytes part2 = second.build();
    two.insert(two.end(), part2.begin(), part2.end());
    const std::string image = dir.write("two.dsk", two);
    const std::string text = dir.write("t.txt", {'Z'});
    const ProcessResult result = tirmaxol({image, text}, "1\n");
    EXPECT_EQ(result.output, BANNER + " Enter file part (1/2):1\r\n" + CANT_OPEN + image + "\r\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(sameImage(two, readFileBytes(image)));
}

TEST(TirmaxolCommandLine, PathsAreCutTo79Characters) {
    TempDir dir;
    const std::string folder = std::string(40, 'd');
    makeFolder(dir.file(folder));
    const std::string text = folder + "/" + std::string(38, 'f');
    ASSERT_EQ(text.size(), 79u);
    // The file exists only under the 79-character name, so the run below, given a longer one,
    // succeeds only if the path is cut. Relative paths are used because the temporary directory's
    // own path would use up part of the 79.
    dir.write(text, {'x'});
    dir.write("disk.dsk", VolumeBuilder().build());
    const ProcessResult result =
        tirmaxol({"disk.dsk", text + "IGNORED.TXT"}, "", inFolder(dir.path()));
    EXPECT_TRUE(result.output.ends_with(" File " + text + " Split to 1 parts\r\n"))
        << result.output;
}

// A text of `length` bytes in lines of 61, more than one sector.
std::string linesOfLetters(std::size_t length) {
    std::string text;
    // The letter depends on the position in the whole text, not in the line, so the pattern
    // repeats only every 61 * 26 = 1586 bytes. That does not line up with 256-byte sectors, and no
    // two full sectors of the texts used here are alike, so a swapped or repeated sector shows up
    // in the comparison.
    for (std::size_t i = 0; i < length; ++i) text += i % 61 == 60 ? '\n' : char('a' + i % 26);
    return text;
}

// Tirmaxol's screen and image with `input` as TEXTFILE, given `piped` on standard input,
// are those of the same text from the regular file `file` of the same name: its parts, the
// progress of its real length and every byte of the image.
void expectStoredAsFromFile(const TempDir& dir, const std::string& file, const std::string& input,
                            std::string_view piped, const std::string& parts) {
    const std::string fileImage = dir.write("file.dsk", VolumeBuilder().build());
    const std::string streamImage = dir.write("stream.dsk", VolumeBuilder().build());
    const ProcessResult fromFile = tirmaxol({fileImage, file});
    const ProcessResult fromStream = tirmaxol({streamImage, input}, piped);
    EXPECT_TRUE(fromFile.output.ends_with(" File " + file + " Split to " + parts + " parts\r\n"));
    std::string expected = fromFile.output;
    // Only the path in the closing report may differ between the two screens. If the first run did
    // not print it, find gives npos and replace throws std::out_of_range.
    expected.replace(expected.find(file), file.size(), input);
    EXPECT_EQ(fromStream.output, expected);
    EXPECT_EQ(fromStream.exitStatus, 0);
    EXPECT_TRUE(sameImage(readFileBytes(fileImage), readFileBytes(streamImage)));
}

// A text from a pipe or a FIFO is read to its end before the space check.
TEST(TirmaxolCommandLine, ATextFromAPipeIsStoredAsFromARegularFile) {
    if (const char* why = whyNoDeviceFiles()) GTEST_SKIP() << why;
    TempDir dir;
    const std::string text = linesOfLetters(90000);  // more than a pipe holds
    makeFolder(dir.file("in"));
    // The last part of the path matches that of /dev/stdin; differing names would make the catalog
    // entries differ and the images with them.
    const std::string file = dir.write("in/stdin", Bytes(text.begin(), text.end()));
    expectStoredAsFromFile(dir, file, "/dev/stdin", text, "5");
}

// The importer opens its input for writing too, which a FIFO's reader must not: it would be
// a writer of its own FIFO, which then never ends.
TEST(TirmaxolCommandLine, ATextFromAFifoIsStoredAsFromARegularFile) {
    if (const char* why = whyNoFifo()) GTEST_SKIP() << why;
    TempDir dir;
    const std::string text = linesOfLetters(60000);
    const std::string file = dir.write("NOTE.TXT", Bytes(text.begin(), text.end()));
    makeFolder(dir.file("fifo"));
    const std::string fifo = dir.file("fifo/NOTE.TXT");
    // Declared before the call so that it lives through both runs; standard input is left empty,
    // so the text can only come from the FIFO.
    FifoWriter writer(fifo, text);
    expectStoredAsFromFile(dir, file, fifo, "", "3");
}

// A stream is read no further than the free space could take, and one longer than that is
// refused as a regular file is; the longest text that fits still passes.
TEST(TirmaxolCommandLine, AStreamLongerThanTheFreeSpaceIsRefusedAsAFileIs) {
    if (const char* why = whyNoDeviceFiles()) GTEST_SKIP() << why;
    TempDir dir;
    const Bytes blank = VolumeBuilder().build();
    const std::string image = dir.write("disk.dsk", blank);
    const struct {
        const char* input;
        std::size_t piped;  // bytes on standard input
    } refused[] = {{"/dev/zero", 0}, {"/dev/stdin", 133376}, {"/dev/stdin", 200000}};
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.input) + " " + std::to_string(c.piped));
        const ProcessResult result = tirmaxol({image, c.input}, std::string(c.piped, 'A'));
        EXPECT_EQ(result.output,
                  BANNER + "\a Agat Disk Full\r\n You Have Only 528 Free Blocks!  132Kb.\r\n");
        EXPECT_EQ(result.exitStatus, 0);
    }
    EXPECT_TRUE(sameImage(blank, readFileBytes(image)));
    // One byte less than the shortest refused text: 520 full sectors and 255 bytes make 521 data
    // sectors, which with 7 lists fill all 528. This run comes last because it changes the image
    // that the refusals had to leave blank.
    const ProcessResult longest = tirmaxol({image, "/dev/stdin"}, std::string(133375, 'A'));
    EXPECT_TRUE(longest.output.ends_with(" Split to 7 parts\r\n")) << longest.output;
    EXPECT_TRUE(checkVolume(readFileBytes(image)).empty());
}

}  // namespace

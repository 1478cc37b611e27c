/*
 * Imports texts into volumes held in memory and checks the result down to single sectors, the
 * order of writes and the text shown. Most tests go through ImportRun, which runs the whole
 * importer; two call importText directly, to reach states that the checks of a whole run would
 * stop earlier. Results are read back either as raw sectors or through listFiles, and checkVolume
 * looks over the finished volume in many of them. The input repeats the alphabet, so the expected
 * codes at a given position can be computed. The last tests feed the same input as a stream, whose
 * length is not known before it is read.
 */
#include <gtest/gtest.h>

#include "bytes_input.h"
#include "catalog.h"
#include "image_compare.h"
#include "image_offsets.h"
#include "importer.h"
#include "input_bytes.h"
#include "memory_files.h"
#include "memory_image.h"
#include "recording_console.h"
#include "run_error.h"
#include "run_error_of.h"
#include "text_writer.h"
#include "volume_builder.h"
#include "volume_checker.h"
#include "vtoc.h"

namespace {

// Passed where importText is called directly, so that the free map alone limits what can be taken.
const UsedSectors NOTHING_USED;

using Bytes = std::vector<std::uint8_t>;

// Sectors are numbered through the disk, 16 to a track: (17,0) is 272, which starts at byte 272 *
// 256 = 69632.
constexpr std::uint64_t record(unsigned track, unsigned sector) {
    return 16 * track + sector;
}

// One whole run of the importer, on an image and an input held in memory; the input path
// is only a name, so any path can be given.
struct ImportRun {
    // `files` is built on `disk`, so `disk` has to be declared first: members are initialised in
    // the order of declaration, not in that of this list.
    ImportRun(const Bytes& image, const Bytes& input, std::string inputName = "LETTER.TXT")
        : disk{image, {}, {}, 0, false, {}}, files(disk, input), inputPath(std::move(inputName)) {}
    // Makes a new importer but keeps disk and console, so another run on the same files meets what
    // the earlier one stored.
    int go() { return Importer(console, files, {"disk.dsk", inputPath}).run(); }
    const Bytes& image() const { return disk.bytes; }
    Bytes sector(unsigned track, unsigned sector) const {
        return Bytes(disk.bytes.begin() + long(record(track, sector) * 256),
                     disk.bytes.begin() + long(record(track, sector) * 256 + 256));
    }
    // 16 is the length of the line searched for, which the console text must contain.
    std::string afterProcessing() const {
        const std::string text = console.text();
        return text.substr(text.find(" Processing...\r\n") + 16);
    }

    MemoryDisk disk;
    MemoryFiles files;
    std::string inputPath;
    RecordingConsole console;
};

// 256 is not a multiple of 26, so neighbouring sectors start with different letters ("A", then
// "W") and swapped or repeated sectors are noticed.
Bytes letters(std::size_t length) {
    Bytes text;
    for (std::size_t i = 0; i < length; ++i) text.push_back(std::uint8_t('A' + i % 26));
    return text;
}

// The Agat codes of letters(): capitals have bit 7 set.
Bytes agatLetters(std::size_t from, std::size_t count) {
    // `from` counts from the start of the whole text: agatLetters(256, 44) begins at 0xC1 + 22 =
    // 0xD7, the code after the first full sector.
    Bytes codes;
    for (std::size_t i = from; i < from + count; ++i) codes.push_back(std::uint8_t(0xC1 + i % 26));
    return codes;
}

// Zeros after the text are what ends it in a sector. Bytes beyond `size` would be cut off.
Bytes padded(Bytes bytes, std::size_t size = 256) {
    bytes.resize(size, 0x00);
    return bytes;
}

Bytes catalogEntry(const Bytes& sector, unsigned entry) {
    return Bytes(sector.begin() + catalogEntryOffset(entry),
                 sector.begin() + catalogEntryOffset(entry + 1));
}

// Builds the 35 bytes of an entry: the place of the list, a zero, the name filled to 30 with 0xA0,
// and the sector count with its low byte first. The count covers data sectors, not the list.
Bytes expectedEntry(std::uint8_t listTrack, std::uint8_t listSector, Bytes name,
                    std::uint16_t count) {
    Bytes entry{listTrack, listSector, 0x00};
    name.resize(30, 0xA0);
    entry.insert(entry.end(), name.begin(), name.end());
    entry.push_back(std::uint8_t(count & 0xFF));
    entry.push_back(std::uint8_t(count >> 8));
    return entry;
}

// Ten codes long, which puts the part digit at index 10 of the stored name.
const Bytes LETTER_TXT = {0xCC, 0xC5, 0xD4, 0xD4, 0xC5, 0xD2, 0xAE, 0xD4, 0xD8, 0xD4};

Bytes withDigit(Bytes name, std::uint8_t digit) {
    name.push_back(digit);
    return name;
}

// 300 bytes fill one sector and 44 bytes of another. Sectors are taken downwards from (1,15):
// first the list, then the data. The folders of the path are left out of the stored name but kept
// in the closing message. 256 of 300 bytes is 85.3 percent, shown as 85.
TEST(ImportWriter, WorkedExampleOf300Bytes) {
    const Bytes blank = VolumeBuilder().build();
    ImportRun run(blank, letters(300), "C:\\TEXTS\\LETTER.TXT");
    EXPECT_EQ(run.go(), 0);
    EXPECT_EQ(catalogEntry(run.sector(17, 15), 0),
              expectedEntry(1, 15, withDigit(LETTER_TXT, 0xB0), 2));
    Bytes list(256, 0);
    list[tsListPairTrack(0)] = 1, list[tsListPairSector(0)] = 14;
    list[tsListPairTrack(1)] = 1, list[tsListPairSector(1)] = 13;
    EXPECT_EQ(run.sector(1, 15), list);
    EXPECT_EQ(run.sector(1, 14), agatLetters(0, 256));
    EXPECT_EQ(run.sector(1, 13), padded(agatLetters(256, 44)));
    const Bytes vtoc = run.sector(17, 0);
    // The first byte of a track's entry covers sectors 15 to 8, highest bit first. Taking 15, 14
    // and 13 clears the top three bits: 0xFF becomes 0x1F.
    EXPECT_EQ(vtoc[freeMapEntry(1)], 0x1F);
    EXPECT_EQ(vtoc[freeMapEntry(1) + 1], 0xFF);
    // The data and the list, a barrier, the map, a barrier, the entry: nothing names a sector
    // before it holds what it names, and the close's barrier ends the run.
    EXPECT_EQ(run.disk.writes,
              (std::vector<std::uint64_t>{record(1, 14), record(1, 13), record(1, 15),
                                          record(17, 0), record(17, 15)}));
    // A barrier is recorded as the number of writes made before it.
    EXPECT_EQ(run.disk.barriers, (std::vector<std::size_t>{3, 4, 5}));
    EXPECT_EQ(run.afterProcessing(), "\r Complete 85%\r Complete 100%\r\n File " + run.inputPath +
                                         " Split to 1 parts\r\n");
    // Nothing else on the volume changed.
    Bytes expected = blank;
    const Bytes after = run.image();
    // Copies just the written sectors into the blank volume, so the comparison fails if a sector
    // differs that is not among the recorded writes.
    for (std::uint64_t changed : run.disk.writes) {
        std::copy_n(after.begin() + long(changed * 256), 256,
                    expected.begin() + long(changed * 256));
    }
    EXPECT_TRUE(sameImage(expected, after));
    EXPECT_TRUE(checkVolume(after).empty());
}

// A part holds at most 80 data sectors. The 80 full ones leave no zero to end the text, so a
// second part with one zero sector follows. The first list is at (1,15), its data runs from (1,14)
// down to track 1's end, through tracks 2 to 5 and to (6,15), so the second list lands on (6,14).
TEST(ImportWriter, ExactlyEightyFullSectorsEndWithAPartOfOneZeroSector) {
    ImportRun run(VolumeBuilder().build(), letters(20480));
    run.go();
    const Bytes catalog = run.sector(17, 15);
    EXPECT_EQ(catalogEntry(catalog, 0), expectedEntry(1, 15, withDigit(LETTER_TXT, 0xB0), 80));
    EXPECT_EQ(catalogEntry(catalog, 1), expectedEntry(6, 14, withDigit(LETTER_TXT, 0xB1), 1));
    const Bytes firstList = run.sector(1, 15);
    EXPECT_EQ(firstList[tsListPairTrack(0)], 1);
    EXPECT_EQ(firstList[tsListPairSector(0)], 14);
    EXPECT_EQ(firstList[tsListPairTrack(79)], 6);
    EXPECT_EQ(firstList[tsListPairSector(79)], 15);
    const Bytes secondList = run.sector(6, 14);
    EXPECT_EQ(secondList[tsListPairTrack(0)], 6);
    EXPECT_EQ(secondList[tsListPairSector(0)], 13);
    EXPECT_EQ(run.sector(6, 13), Bytes(256, 0));
    const std::string shown = run.afterProcessing();
    EXPECT_TRUE(shown.starts_with("\r Complete 1%\r Complete 3%\r Complete 4%"));  // 2.5 -> 3
    EXPECT_TRUE(shown.ends_with(" Split to 2 parts\r\n"));
    EXPECT_TRUE(checkVolume(run.image()).empty());
}

struct SizeCase {
    std::size_t length;
    std::vector<std::uint16_t> partSectors;
    std::string progressStart;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SizeCase.
void PrintTo(const SizeCase& size, std::ostream* out) {
    *out << size.length << " bytes";
}

class ImportSizes : public testing::TestWithParam<SizeCase> {};

// Checks by content rather than by place: the texts of the parts, joined in catalog order, must
// give back the whole input.
TEST_P(ImportSizes, MakeTheTabledParts) {
    ImportRun run(VolumeBuilder().build(), letters(GetParam().length));
    run.go();
    const std::vector<CatalogFile> files = listFiles(run.image());
    // Stops the test on a mismatch, since the loop uses the same index for both vectors.
    ASSERT_EQ(files.size(), GetParam().partSectors.size());
    Bytes text;
    for (std::size_t part = 0; part < files.size(); ++part) {
        EXPECT_EQ(files[part].sectorCount, GetParam().partSectors[part]) << "part " << part;
        EXPECT_EQ(files[part].name[10], 0xB0 + part);
        text.insert(text.end(), files[part].text.begin(), files[part].text.end());
    }
    EXPECT_EQ(text, agatLetters(0, GetParam().length));
    EXPECT_TRUE(run.afterProcessing().starts_with(GetParam().progressStart));
    EXPECT_TRUE(checkVolume(run.image()).empty());
}

// Lengths at the edges: 0 still takes a zero sector, 256 takes a second one for the ending zero,
// and 20481 is one byte over a full part. 51200 is 200 full sectors, so the last part has 40 and
// the zero one; its first steps are 0.5, 1 and 1.5 percent, shown as 1, 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ImportSizes,
    testing::Values(SizeCase{0, {1}, "\r Complete 100%\r\n File "},
                    SizeCase{256, {2}, "\r Complete 100%\r Complete 100%\r\n"},
                    SizeCase{20481, {80, 1}, "\r Complete 1%"},
                    SizeCase{51200, {80, 80, 41}, "\r Complete 1%\r Complete 1%\r Complete 2%"}));

// Only CR followed by LF is a pair. LF followed by CR counts as two line ends, as the last two
// codes show, and in "\r\r\n" the first CR stands alone.
TEST(ImportWriter, EachPcLineEndBecomesOneAgatLineEnd) {
    const std::string input = "A\r\nB\nC\rD\r\r\nE\n\r";
    ImportRun run(VolumeBuilder().build(), Bytes(input.begin(), input.end()));
    run.go();
    EXPECT_EQ(listFiles(run.image()).at(0).text,
              (Bytes{0xC1, 0x8D, 0xC2, 0x8D, 0xC3, 0x8D, 0xC4, 0x8D, 0x8D, 0xC5, 0x8D, 0x8D}));
}

// CR is the 256th input byte and LF the 257th, so the importer has to remember the CR from one
// block of input to the next.
TEST(ImportWriter, ALineEndSplitOverTwoSectorsIsStillOne) {
    Bytes input = letters(255);
    input.insert(input.end(), {'\r', '\n', 'Z'});
    ImportRun run(VolumeBuilder().build(), input);
    run.go();
    Bytes expected = agatLetters(0, 255);
    expected.insert(expected.end(), {0x8D, 0xDA});
    EXPECT_EQ(listFiles(run.image()).at(0).text, expected);
}

// The old name is longer than the new one, so a name written without its padding would leave a
// tail of it. KEEP already holds (1,15) and (1,14), which puts the new list at (1,13).
TEST(ImportWriter, ADeletedEntryIsReusedWhole) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("KEEP"), {0xC1});
    builder.deletedEntry(agatCodes("GONE WITH A LONG NAME"));
    ImportRun run(builder.build(), letters(3));
    run.go();
    EXPECT_EQ(catalogEntry(run.sector(17, 15), 1),
              expectedEntry(1, 13, withDigit(LETTER_TXT, 0xB0), 1));
    EXPECT_TRUE(checkVolume(run.image()).empty());
}

// An existing entry of the same name is neither replaced nor refused, and the second import takes
// its own sectors.
TEST(ImportWriter, ImportingTwiceAddsASecondSetOfEntries) {
    ImportRun run(VolumeBuilder().build(), letters(10));
    run.go();
    RecordingConsole again;
    Importer(again, run.files, {"disk.dsk", run.inputPath}).run();
    const std::vector<CatalogFile> catalog = listFiles(run.image());
    ASSERT_EQ(catalog.size(), 2u);
    EXPECT_EQ(catalog[0].name, catalog[1].name);
    EXPECT_TRUE(checkVolume(run.image()).empty());
}

// The path ends in its separator, so no name is left after the folder is dropped.
TEST(ImportWriter, AnEmptyAgatNameLeavesThePartDigitAlone) {
    ImportRun run(VolumeBuilder().build(), letters(1), "texts\\");
    run.go();
    EXPECT_EQ(catalogEntry(run.sector(17, 15), 0), expectedEntry(1, 15, {0xB0}, 1));
}

// The entries before the last of the catalog's are taken; the parts that fit are stored, the
// map written before their entries.
TEST(ImportWriter, NoFreeFilePartStoresThePartsThatFitTheirMapBeforeTheirEntries) {
    // The catalog has 105 entries, so one is left, while the text needs two parts. The first is
    // stored complete and the second gives the message; the run still returns 0.
    VolumeBuilder builder;
    for (int i = 0; i < 104; ++i) builder.textFile(agatCodes("F"), {0xC1});
    ImportRun run(builder.build(), letters(20480));
    EXPECT_EQ(run.go(), 0);
    EXPECT_TRUE(run.console.text().ends_with("\a No Free File Part\r\n"));
    // The last free entry lies in catalog sector (17,1); the map, (17,0), has to be written just
    // before it.
    EXPECT_EQ(run.disk.writes.back(), record(17, 1));
    EXPECT_EQ(run.disk.writes[run.disk.writes.size() - 2], record(17, 0));
    EXPECT_TRUE(checkVolume(run.image()).empty());
    EXPECT_EQ(listFiles(run.image()).back().sectorCount, 80);
}

TEST(ImportWriter, NoFreeFilePartAtOnceWritesNothing) {
    VolumeBuilder builder;
    for (int i = 0; i < 105; ++i) builder.textFile(agatCodes("F"), {0xC1});
    ImportRun run(builder.build(), letters(100));
    EXPECT_EQ(run.go(), 0);
    EXPECT_TRUE(run.console.text().ends_with(" Processing...\r\n\a No Free File Part\r\n"));
    EXPECT_TRUE(run.disk.writes.empty());
}

// The first entry of a blank volume's catalog, as the importer fills it.
const std::vector<CatalogSlot> FIRST_ENTRY = {{0, {17, 15}}};

// 1000 bytes need four data sectors and a list, but the map offers three sectors. Nothing may be
// written even though the first sectors would fit. The map is emptied only in `vtoc`, so
// importText must go by the one passed to it.
TEST(ImportWriter, AnExhaustedFreeMapStopsBeforeAnyWrite) {
    VolumeBuilder builder;
    MemoryImage memory(builder.build());
    Vtoc vtoc = readVtoc(memory.image);
    for (unsigned track = 0; track < 35; ++track) vtoc.setFreeSectorBits(track, 0);
    vtoc.setFreeSectorBits(9, 0x0007);  // room for the list and two data sectors only
    BytesInput input(letters(1000));
    InputBytes text(input, 1000);
    const RunError error = runErrorOf([&] {
        importText({memory.image, vtoc, NOTHING_USED, text, {0xD8}, {}}, FIRST_ENTRY);
    });
    EXPECT_EQ(error.code, 101);
    EXPECT_EQ(memory.disk.writes, std::vector<std::uint64_t>{});
}

// The length given, 5000, stands for the size taken at the start; the input ends after 100 bytes,
// so the read comes up short.
TEST(ImportWriter, AnInputThatShrinksWhileReadIsError100) {
    MemoryImage memory(VolumeBuilder().build());
    Vtoc vtoc = readVtoc(memory.image);
    BytesInput input(letters(100));
    InputBytes text(input, 5000);
    const RunError error = runErrorOf([&] {
        importText({memory.image, vtoc, NOTHING_USED, text, {0xD8}, {}}, FIRST_ENTRY);
    });
    EXPECT_EQ(error.code, 100);
    EXPECT_EQ(error.operation, "readFile");
}

// A stream (a pipe) is read whole before the space check, then stored with the progress
// of its real length, as the same text from a regular file.
TEST(ImportRun, AStreamIsStoredAsARegularFileIs) {
    // Equal console texts prove that the length was known before the first percentage: 256 of
    // 30000 bytes is 0.85 percent, shown as 1.
    const Bytes text = letters(30000);
    ImportRun file(VolumeBuilder().build(), text);
    ASSERT_EQ(file.go(), 0);
    ImportRun stream(VolumeBuilder().build(), text);
    stream.files.inputIsStream = true;
    ASSERT_EQ(stream.go(), 0);
    EXPECT_EQ(stream.files.streamBytesRead, 30000u);
    EXPECT_EQ(stream.console.text(), file.console.text());
    EXPECT_TRUE(stream.afterProcessing().starts_with("\r Complete 1%\r Complete 2%\r Complete 3%"));
    EXPECT_TRUE(sameImage(file.image(), stream.image()));
}

// 528 free sectors of 256 bytes: a text of 135,168 bytes needs more than that, so a stream
// is read no further, and refused as a longer file is.
TEST(ImportRun, AStreamIsReadNoFurtherThanALengthTheFreeSpaceRefuses) {
    // 528 full data sectors would leave none for a list, so reading can stop at exactly 528 * 256
    // bytes. The 132Kb shown is the same amount divided by 1024.
    const Bytes blank = VolumeBuilder().build();
    ImportRun run(blank, letters(200000));
    run.files.inputIsStream = true;
    ASSERT_EQ(run.go(), 0);
    EXPECT_EQ(run.files.streamBytesRead, 135168u);
    EXPECT_TRUE(run.console.text().ends_with(
        "\a Agat Disk Full\r\n You Have Only 528 Free Blocks!  132Kb.\r\n"));
    EXPECT_TRUE(run.disk.writes.empty());
}

TEST(ImportRun, AStreamThatEndsInAnErrorIsError100BeforeAnyWrite) {
    ImportRun run(VolumeBuilder().build(), letters(300));
    run.files.inputIsStream = true;
    run.files.streamFails = true;
    const RunError error = runErrorOf([&] { return run.go(); });
    EXPECT_EQ(error.code, 100);
    EXPECT_EQ(error.operation, "readFile");
    // The error has to come while the stream is being collected, before the import proper
    // announces itself.
    EXPECT_EQ(run.console.text().find(" Processing..."), std::string::npos);
    EXPECT_TRUE(run.disk.writes.empty());
}

}  // namespace

/*
 * Runs the extractor against volumes made by the builder and checks what lands in the output
 * files, on the console and in the errors raised. Most tests build a volume, hand it with the
 * typed name to a run helper, call go() and then read the output file or the text shown after the
 * prompt. Agat text codes come out with bit 7 cleared, and the code 0x8D becomes CR LF. One test
 * works wholly in memory, since it needs file names with control characters, and the last suite
 * calls the output name conversion alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "cp866.h"
#include "extractor.h"
#include "image_compare.h"
#include "image_offsets.h"
#include "memory_files.h"
#include "process_runner.h"
#include "recording_console.h"
#include "run_error.h"
#include "run_error_of.h"
#include "sample_volumes.h"
#include "system_files.h"
#include "temp_dir.h"
#include "text_extraction.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One whole run of the extractor on an image file, with typed lines and real output files.
struct ExtractionRun {
    ExtractionRun(const VolumeBuilder& builder, std::vector<std::string> lines)
        : ExtractionRun(builder.build(), std::move(lines)) {}
    // The image must be written before go(), so the constructor does it; the prefix ends in "/"
    // because the extractor joins prefix and name with nothing between.
    ExtractionRun(const Bytes& image, std::vector<std::string> lines) : console(std::move(lines)) {
        imagePath = dir.write("disk.dsk", image);
        outputPrefix = dir.path() + "/";
    }
    // Reads imagePath and outputPrefix only now, so a test may change them, or put an old output
    // file in the folder, between construction and this call.
    int go() {
        SystemFiles files;
        Extractor extractor(console, files, {imagePath, outputPrefix});
        return extractor.run();
    }
    Bytes output(const std::string& name) const { return readFileBytes(dir.file(name)); }
    // Drops what is printed before the prompt. A run that never prompts makes substr throw
    // std::out_of_range, since find then gives npos.
    std::string afterPrompt() const {
        const std::string text = console.text();
        return text.substr(text.find(" Enter Agat file name:"));
    }

    TempDir dir;
    std::string imagePath;
    std::string outputPrefix;
    RecordingConsole console;
};

// No line end follows a value: the "\r" in front sends the cursor back, so one text overwrites
// another on the screen.
std::string progress(const std::vector<int>& values) {
    std::string text;
    for (int value : values) text += "\r Complete " + std::to_string(value) + "%";
    return text;
}

// `count` must be at least 1, as 0 would wrap around. The text is one code short of full, so 3
// gives 767 codes and still three sectors; a full last sector would need another for the ending
// zero.
Bytes sectorsOf(std::size_t count, std::uint8_t code) {
    return Bytes(count * 256 - 1, code);  // the builder ends the text in the last sector
}

// Five codes give six bytes because 0x8D turns into two. The dot of the typed name becomes "_" in
// the file name.
TEST(Extraction, ConvertsTextWithCrLfLineEndsAndShowsProgress) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("READ.ME"), {0xC1, 0xC2, 0x8D, 0xC3, 0xC4});
    ExtractionRun run(builder, {"READ.ME"});
    EXPECT_EQ(run.go(), 0);
    EXPECT_EQ(run.output("READ_ME.txt"), (Bytes{0x41, 0x42, 0x0D, 0x0A, 0x43, 0x44}));
    EXPECT_EQ(run.afterPrompt(),
              " Enter Agat file name:READ.ME\r\n Processing...\r\n\r\n" + progress({100}));
}

struct ProgressCase {
    std::size_t sectors;
    std::vector<int> shown;
};

class ExtractionProgress : public testing::TestWithParam<ProgressCase> {};

// Eight sectors give the halves: 1/8 is 12.5 and shows 13, 3/8 is 37.5 and shows 38. Three sectors
// give 33.3 and 66.7, shown as 33 and 67.
TEST_P(ExtractionProgress, RoundsHalvesUp) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("T"), sectorsOf(GetParam().sectors, 0xC1));
    ExtractionRun run(builder, {"T"});
    run.go();
    EXPECT_EQ(run.afterPrompt(),
              " Enter Agat file name:T\r\n Processing...\r\n\r\n" + progress(GetParam().shown));
    // The text holds no line ends, so one code gives one byte.
    EXPECT_EQ(run.output("T.txt").size(), GetParam().sectors * 256 - 1);
    // Each progress text is handed to the console to be shown soon, right after its "%";
    // the console decides when to write it out.
    const std::string text = run.console.text();
    // Positions are lengths of the console text at the moment of the request, so a request made
    // right after "%" equals the index of "%" plus one.
    const std::vector<std::size_t>& soon = run.console.shownSoonAt;
    std::size_t shown = 0;
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        EXPECT_NE(std::find(soon.begin(), soon.end(), at + 1), soon.end())
            << "the progress text ending at " << at << " is not shown";
        ++shown;
    }
    // Without this count the loop would pass on a run that showed no progress at all.
    EXPECT_EQ(shown, GetParam().shown.size());
}

INSTANTIATE_TEST_SUITE_P(Sectors, ExtractionProgress,
                         testing::Values(ProgressCase{1, {100}}, ProgressCase{3, {33, 67, 100}},
                                         ProgressCase{8, {13, 25, 38, 50, 63, 75, 88, 100}}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names.
                             return std::to_string(info.param.sectors) + "Sectors";
                         });

// Three sectors: 256 codes without a zero, 256 zeros, then two codes. The result is 10 + 2 + 245 +
// 2 = 259 bytes, and the empty sector still counts as a step of the progress.
TEST(Extraction, AZeroEndsOnlyItsOwnSectorAndAFullSectorGivesAll256Bytes) {
    VolumeBuilder builder;
    Bytes text(256, 0xC1);
    text[10] = 0x8D;
    text.insert(text.end(), 256, 0x00);  // an empty second sector
    text.insert(text.end(), {0xC2, 0xC2});
    builder.textFile(agatCodes("GAPS"), text);
    ExtractionRun run(builder, {"GAPS"});
    run.go();
    Bytes expected(10, 0x41);
    expected.insert(expected.end(), {0x0D, 0x0A});
    expected.insert(expected.end(), 245, 0x41);
    expected.insert(expected.end(), {0x42, 0x42});
    EXPECT_EQ(run.output("GAPS.txt"), expected);
    EXPECT_NE(run.afterPrompt().find(progress({33, 67, 100})), std::string::npos);
}

// The last code differs from the rest, so a lost or misplaced tail shows. With 201 sectors the
// first steps are 0.497, 0.995, 1.49 and 1.99 percent, shown as 0, 1, 1 and 2; a total taken from
// the first list alone would give other values.
TEST(Extraction, ALongFileFollowsItsChainOfLists) {
    VolumeBuilder builder;
    Bytes text(200 * 256, 0xC1);
    text.back() = 0xC2;
    builder.textFile(agatCodes("LONG"), text);
    ExtractionRun run(builder, {"LONG"});
    run.go();
    Bytes expected(200 * 256, 0x41);
    expected.back() = 0x42;
    EXPECT_EQ(run.output("LONG.txt"), expected);
    const std::string shown = run.afterPrompt();
    // Progress counts the 201 data sectors of both lists.
    EXPECT_NE(shown.find("\r\n\r\n" + progress({0, 1, 1, 2})), std::string::npos);
    EXPECT_TRUE(shown.ends_with("\r Complete 100%"));
}

// A list whose second pair is empty before a third: the empty pair is a hole that gives no
// text, never the boot sector (0,13) its bytes would name.
TEST(Extraction, AnEmptyPairBeforeALaterOneIsAHoleNotTheBootSector) {
    ExtractionRun run(volumeWithAHole(), {"HOLE"});
    EXPECT_EQ(run.go(), 0);
    Bytes expected(256, 0x41);
    expected.push_back(0x43);
    EXPECT_EQ(run.output("HOLE.txt"), expected);
}

// The entry names (20,5) as its list, where no pair was set. The output is still created, but no
// percentage is shown as there is no sector to count.
TEST(Extraction, AListWithoutPairsGivesAnEmptyFile) {
    VolumeBuilder builder;
    builder.entry(agatCodes("EMPTY"), 0x00, {20, 5}, 0);
    ExtractionRun run(builder, {"EMPTY"});
    EXPECT_EQ(run.go(), 0);
    EXPECT_TRUE(fileExists(run.dir.file("EMPTY.txt")));
    EXPECT_TRUE(run.output("EMPTY.txt").empty());
    EXPECT_TRUE(run.afterPrompt().ends_with(" Processing...\r\n\r\n"));
}

// An entry named CODE exists, but was made with 0x04 instead of the default, and the search passes
// over it. The old file survives because the output is not created until the entry is found.
TEST(Extraction, NotFoundCreatesNothingAndLeavesAnOldOutputAlone) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("CODE"), {0xC1}, 0x04);
    ExtractionRun run(builder, {"CODE"});
    run.dir.write("CODE.txt", {1, 2, 3});
    EXPECT_EQ(run.go(), 0);
    EXPECT_TRUE(run.afterPrompt().ends_with("CODE\r\n\a File Not Found\r\n"));
    EXPECT_EQ(run.output("CODE.txt"), (Bytes{1, 2, 3}));
}

// The old file is longer than the new text, so this fails if the output is written over its start
// without being cut.
TEST(Extraction, AnExistingOutputIsOverwritten) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("A"), {0xC1});
    ExtractionRun run(builder, {"A"});
    run.dir.write("A.txt", Bytes(1000, 'x'));
    run.go();
    EXPECT_EQ(run.output("A.txt"), (Bytes{0x41}));
}

// Nothing typed leaves nothing in front of the extension, hence ".txt".
TEST(Extraction, EnterAloneLooksForANameOfBlanks) {
    VolumeBuilder builder;
    builder.textFile({}, {0xC1});
    ExtractionRun run(builder, {""});
    run.go();
    EXPECT_EQ(run.output(".txt"), (Bytes{0x41}));
}

// The typed Cyrillic letters must be turned into the codes of the entry for the search, and
// separately into Latin capitals for the file name.
TEST(Extraction, ACyrillicNameTypedWithLookAlikesFindsTheImportersEntry) {
    VolumeBuilder builder;
    builder.textFile({0x74, 0x65, 0x6B, 0x73, 0x74}, {0xC1});  // текст as the importer stores it
    ExtractionRun run(builder, {cp866FromUtf8("текст")});
    run.go();
    EXPECT_EQ(run.output("TEKST.txt"), (Bytes{0x41}));
}

// The prefix may end in the start of a file name, not just in a folder: "OUT" and "TEXT" make
// OUTTEXT.txt.
TEST(Extraction, TheOutputPrefixIsPutInFrontWithNothingBetween) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("TEXT"), {0xC1});
    TempDir dir;
    const std::string image = dir.write("disk.dsk", builder.build());
    RecordingConsole console({"TEXT"});
    SystemFiles files;
    Extractor(console, files, {image, dir.path() + "/OUT"}).run();
    EXPECT_EQ(readFileBytes(dir.file("OUTTEXT.txt")), (Bytes{0x41}));
}

TEST(Extraction, OutputThatCannotBeCreatedReportsTheHostsCode) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("TEXT"), {0xC1});
    ExtractionRun run(builder, {"TEXT"});
    run.outputPrefix = run.dir.path() + "/missing/";
    const RunError error = runErrorOf([&] { run.go(); });
    EXPECT_EQ(error.code, 3);
    EXPECT_EQ(error.operation, "createFile");
}

// The first sector's 256 bytes must already be in the file when reading the second fails; the
// error neither removes nor empties the output.
TEST(Extraction, ADataSectorBeyondTheImageIsError100AndKeepsWhatWasWritten) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("CUT"), sectorsOf(2, 0xC1));
    builder.sector({1, 15})[tsListPairTrack(1)] = 40;  // the second pair points past track 34
    ExtractionRun run(builder, {"CUT"});
    const RunError error = runErrorOf([&] { run.go(); });
    EXPECT_EQ(error.code, 100);
    EXPECT_EQ(run.output("CUT.txt"), Bytes(256, 0x41));
}

TEST(Extraction, TheImageIsNeverWritten) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("A"), {0xC1});
    const Bytes image = builder.build();
    ExtractionRun run(image, {"A"});
    // The owner may write the file, so an unchanged image cannot be put down to a refused write.
    chmod(run.imagePath.c_str(), 0644);
    run.go();
    EXPECT_TRUE(sameImage(image, readFileBytes(run.imagePath)));
}

// A control character typed is looked up as the character tables say (as a blank), and the
// file is named with the character itself: its picture belongs on the screen only. Windows
// refuses control characters in a name, so there they become "_"; DEL it takes.
TEST(Extraction, AControlCharacterTypedNamesTheFileWithThatCharacter) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("A B"), {0xD8});
    const Bytes image = builder.build();
    // Literals are split after the hex escape because "\x01B" would be read as the single
    // character 0x1B.
    const struct {
        std::string typed, file, fileOnWindows;
    } cases[] = {
        {"A\tB", "out/A\tB.txt", "out/A_B.txt"},
        {"A\x01"
         "B",
         "out/A\x01"
         "B.txt",
         "out/A_B.txt"},
        {"A\x1b"
         "B",
         "out/A\x1b"
         "B.txt",
         "out/A_B.txt"},
        {"A\x7f"
         "B",
         "out/A\x7f"
         "B.txt",
         "out/A\x7f"
         "B.txt"},
    };
    // Outputs are held in memory, so the names need not be ones that the file system under the
    // tests accepts.
    for (const auto& c : cases) {
        MemoryDisk disk{image, {}, {}, 0, false, {}};
        MemoryFiles files(disk);
        RecordingConsole console({c.typed});
        Extractor(console, files, {"disk.dsk", "out/"}).run();
        const std::string& file = programsRunOnWindows() ? c.fileOnWindows : c.file;
        // Comparing the whole map also shows that no second file was made.
        EXPECT_EQ(files.outputs, (std::map<std::string, std::string>{{file, "X"}}))
            << int(std::uint8_t(c.typed[1]));
    }
}

struct OutputNameCase {
    const char* typedUtf8;
    const char* expectedUtf8;
};

class OutputName : public testing::TestWithParam<OutputNameCase> {};

// Both sides are compared in CP866, where a character is one byte, so eight characters are eight
// bytes. Dots and slashes become "_" before the name reaches a path: "../../etc" gives six of them
// and "et". Cyrillic "текст" turns into capitals, while the Latin "a/b" keeps its case.
TEST_P(OutputName, IsAtMostEightCharactersOfOneFileName) {
    EXPECT_EQ(makeOutputName(cp866FromUtf8(GetParam().typedUtf8)),
              cp866FromUtf8(GetParam().expectedUtf8));
}

INSTANTIATE_TEST_SUITE_P(
    Names, OutputName,
    testing::Values(OutputNameCase{"READ.ME", "READ_ME"}, OutputNameCase{"ДОКУМЕНТ1", "DOKUMENT"},
                    OutputNameCase{"текст", "TEKST"}, OutputNameCase{"A.B.C.D.E.F", "A_B_C_D_"},
                    OutputNameCase{"Ъъ Ьь", "&& &&"}, OutputNameCase{"Ёё_x 1", "Ёё_x 1"},
                    OutputNameCase{"../../etc", "______et"}, OutputNameCase{"a/b", "a_b"},
                    OutputNameCase{"", ""}));

}  // namespace

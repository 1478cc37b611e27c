// Texts of one name as a user meets them: the importer never looks a name up, so one
// note.txt imported from two folders stands twice on the image, and agat's --entry K
// chooses the k-th. The images are made by the real Tirmaxol, read and changed by the real
// agat.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "process_runner.h"
#include "program_runners.h"
#include "temp_dir.h"
#include "volume_builder.h"
#include "volume_checker.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Files = std::map<std::string, std::string>;

// A blank image at `name` with each text imported by Tirmaxol from a folder of its own,
// all the files being called note.txt.
std::string importedTwice(const TempDir& dir, const std::string& name,
                          const std::vector<std::string>& texts) {
    // The images are built in import order: texts[0] goes in first and is the one that --entry 1
    // chooses in the tests below. A failed step is recorded by EXPECT_EQ without stopping the
    // build, so the caller still gets a path back.
    const std::string image = dir.file(name);
    EXPECT_EQ(agat({"new", image}).exitStatus, 0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // One folder cannot hold two files called note.txt, so the folders are numbered from 1
        // beside the image, as in twice.dsk-1 and twice.dsk-2.
        const std::string folder = dir.file(name + "-" + std::to_string(i + 1));
        makeFolder(folder);
        writeBytesToFile(folder + "/note.txt", Bytes(texts[i].begin(), texts[i].end()));
        EXPECT_EQ(tirmaxol({image, folder + "/note.txt"}).exitStatus, 0);
    }
    return image;
}

// One call of agat and what it should give. An empty error means that nothing at all may be
// written to standard error.
struct Run {
    std::vector<std::string> arguments;  // after the subcommand's name and the image
    std::string output, error;           // the error after "agat: IMAGE: "
    int status;
};

// Runs go in order against the same image, so a run that changes the image sets the state for the
// next one. The arguments follow the image; a command line with an option before the image, such
// as get --all, has to call agat directly.
void expectRuns(const std::string& subcommand, const std::string& image,
                const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        std::vector<std::string> arguments = {subcommand, image};
        arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const ProcessResult result = agat(arguments);
        EXPECT_EQ(result.output, run.output);
        // The prefix is joined on just when an error is expected, otherwise a quiet run would be
        // compared with a bare "agat: IMAGE: ".
        EXPECT_EQ(result.error, run.error.empty() ? "" : "agat: " + image + ": " + run.error);
        EXPECT_EQ(result.exitStatus, run.status);
    }
}

// The two texts differ in content but both fill one sector, so a listing cannot tell them apart
// and the tests use cat or get to see which one was chosen.
const std::string FIRST = "first\n";
const std::string SECOND = "second\nline\n";

TEST(AgatEntry, TwoImportsOfOneNameAreTwoTextsThatEntryChooses) {
    TempDir dir;
    const std::string image = importedTwice(dir, "twice.dsk", {FIRST, SECOND});
    EXPECT_EQ(agat({"ls", image}).output,
              "title: \nT     1  NOTE.TXT0\nT     1  NOTE.TXT0\nfree: 524\n");
    expectRuns(
        "cat", image,
        {
            {{"note.txt"},
             "",
             "note.txt names 2 texts (--entry 1 to 2 chooses one): 1 NOTE.TXT0 (1 sector), 2 "
             "NOTE.TXT0 (1 sector)\n",
             1},
            {{"--entry", "1", "NOTE.TXT"}, FIRST, "", 0},
            {{"note.txt", "--entry=2"}, SECOND, "", 0},
            {{"NOTE.TXT0", "--entry", "2"}, SECOND, "", 0},  // the entry by its own name
            {{"--entry", "3", "note.txt"},
             "",
             "note.txt names 2 texts, so --entry 3 names none\n",
             1},
        });

    // Both texts land in one folder, so the second gets ~2 after its name instead of overwriting
    // the first. When --entry picks a single text below, it is written under the plain name even
    // though it is the second.
    const ProcessResult all = agat({"get", "--all", image, "-o", dir.file("all")});
    EXPECT_EQ(all.error, "");
    EXPECT_EQ(all.exitStatus, 0);
    EXPECT_EQ(folderFiles(dir.file("all")), (Files{{"NOTE.TXT", FIRST}, {"NOTE.TXT~2", SECOND}}));
    const ProcessResult one =
        agat({"get", image, "note.txt", "--entry", "2", "-o", dir.file("one")});
    EXPECT_EQ(one.error, "");
    EXPECT_EQ(one.exitStatus, 0);
    EXPECT_EQ(folderFiles(dir.file("one")), (Files{{"NOTE.TXT", SECOND}}));
}

TEST(AgatEntry, RmMvLockAndUnlockChangeTheChosenTextAlone) {
    TempDir dir;
    const std::string image = importedTwice(dir, "twice.dsk", {FIRST, SECOND});
    // The copy must be taken here, before the first image is locked and cut down, because the mv
    // runs at the end need both texts present and unlocked.
    const std::string renamed = dir.write("renamed.dsk", readFileBytes(image));
    const std::string refusal =
        "note.txt names 2 texts (--entry 1 to 2 chooses one): 1 NOTE.TXT0 (1 sector), 2 "
        "NOTE.TXT0 (1 sector)\n";
    expectRuns("rm", image, {{{"note.txt"}, "", refusal, 1}});
    // The refused run comes first; the listing after it shows one star, on the second entry, so
    // the refusal locked nothing.
    expectRuns("lock", image,
               {{{"note.txt"}, "", refusal, 1}, {{"note.txt", "--entry", "2"}, "", "", 0}});
    EXPECT_EQ(agat({"ls", image}).output,
              "title: \nT     1  NOTE.TXT0\nT*    1  NOTE.TXT0\nfree: 524\n");
    // A lock on entry 2 stops rm with status 1, and the message gives the entry's own name, not
    // the name typed. The unlock that follows clears the star, so the last listing shows the
    // remaining text unlocked.
    expectRuns(
        "rm", image,
        {{{"--entry", "2", "note.txt"}, "", "NOTE.TXT0 is locked (--force deletes it)\n", 1}});
    expectRuns("unlock", image, {{{"--entry", "2", "note.txt"}, "", "", 0}});
    expectRuns("rm", image, {{{"--entry", "1", "note.txt"}, "", "", 0}});
    // Free space goes from 524 to 526 for a text listed as 1 sector: an entry takes one sector
    // beyond its listed size.
    EXPECT_EQ(agat({"ls", image}).output, "title: \nT     1  NOTE.TXT0\nfree: 526\n");
    EXPECT_EQ(agat({"cat", image, "note.txt"}).output, SECOND);  // one text of the name now
    EXPECT_TRUE(checkVolume(readFileBytes(image)).empty());

    // Choosing entry 2 renames that text alone and keeps the 0 that ends its entry name, giving
    // MEMO.TXT0.
    expectRuns("mv", renamed,
               {{{"note.txt", "memo.txt"}, "", refusal, 1},
                {{"note.txt", "memo.txt", "--entry", "2"}, "", "", 0}});
    EXPECT_EQ(agat({"ls", renamed}).output,
              "title: \nT     1  NOTE.TXT0\nT     1  MEMO.TXT0\nfree: 524\n");
    EXPECT_EQ(agat({"cat", renamed, "memo.txt"}).output, SECOND);
    EXPECT_EQ(agat({"cat", renamed, "note.txt"}).output, FIRST);
}

// A text of two parts and a text of one, both note.txt: NOTE.TXT0 twice, NOTE.TXT1 once.
TEST(AgatEntry, PartsInUnequalNumbersAreNotJoinedAndGetAllWritesEachEntry) {
    TempDir dir;
    // The first entry holds 80 sectors of 256 bytes, 20480 in all; the other 9520 bytes need 37.2
    // sectors, so 38. The listed sizes add up to 119, and with one more sector for each of the
    // three entries 122 are used, which leaves 406 of the blank image's 528.
    const std::string longText(30000, 'x');  // 80 sectors and 38
    const std::string image = importedTwice(dir, "unequal.dsk", {longText, "short\n"});
    const std::string listing =
        "title: \nT    80  NOTE.TXT0\nT    38  NOTE.TXT1\nT     1  NOTE.TXT0\nfree: 406\n";
    EXPECT_EQ(agat({"ls", image}).output, listing);
    const std::string refusal =
        "NOTE.TXT: its parts come in unequal numbers, so no text is joined from them: NOTE.TXT0 "
        "(80 sectors), NOTE.TXT1 (38 sectors), NOTE.TXT0 (1 sector)\n";
    // Even --entry 1 is refused for the joined name, since no texts can be counted. An entry's own
    // name still works: among the two called NOTE.TXT0, the second is the short text.
    expectRuns("cat", image,
               {{{"note.txt"}, "", refusal, 1},
                {{"note.txt", "--entry", "1"}, "", refusal, 1},
                {{"NOTE.TXT0", "--entry", "2"}, "short\n", "", 0}});
    expectRuns("get", image, {{{"note.txt", "-o", dir.file("named")}, "", refusal, 1}});
    EXPECT_FALSE(fileExists(dir.file("named/NOTE.TXT")));

    const ProcessResult all = agat({"get", "--all", image, "-o", dir.file("all")});
    EXPECT_EQ(all.error, "agat: " + image +
                             ": NOTE.TXT: its parts come in unequal numbers, so each of its 3 "
                             "entries is written as a file of its own\n");
    EXPECT_EQ(all.exitStatus, 1);  // the text was not given whole
    // The ~2 goes after the full entry name, so the repeated NOTE.TXT0 stays apart from both the
    // first one and NOTE.TXT1.
    EXPECT_EQ(folderFiles(dir.file("all")), (Files{{"NOTE.TXT0", std::string(20480, 'x')},
                                                   {"NOTE.TXT1", std::string(9520, 'x')},
                                                   {"NOTE.TXT0~2", "short\n"}}));
    EXPECT_EQ(agat({"ls", image}).output, listing);
}

TEST(AgatEntry, EntryGoesWithOneNameThatSeveralTextsShareOrIsAUsageError) {
    TempDir dir;
    VolumeBuilder builder;
    // LETTER stands once and NOTE0 twice, so the cases can set a name with a single owner against
    // the shared name NOTE.
    builder.textFile(agatCodes("LETTER"), agatCodes("DEAR"));
    builder.textFile(agatCodes("NOTE0"), agatCodes("A"));
    builder.textFile(agatCodes("NOTE0"), agatCodes("B"));
    const Bytes volume = builder.build();
    const std::string image = dir.write("disk.dsk", volume);
    // The wording depends on the subcommand: cat and get speak of texts, while rm, mv, lock and
    // unlock speak of files.
    const std::string one = "--entry chooses among texts that share a name, and LETTER names one";
    const std::string oneFile =
        "--entry chooses among files that share a name, and LETTER names one";
    // Giving NOTE twice still counts as more than one NAME, and +1 is refused although it reads as
    // a number. ls and put do not know the option at all.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"cat", image, "LETTER", "--entry", "1"}, one},
        {{"get", image, "LETTER", "--entry", "1", "-o", dir.file("out")}, one},
        {{"rm", image, "LETTER", "--entry", "1"}, oneFile},
        {{"mv", image, "LETTER", "MEMO", "--entry", "1"}, oneFile},
        {{"lock", image, "--entry", "1", "LETTER"}, oneFile},
        {{"unlock", image, "--entry", "1", "LETTER"}, oneFile},
        {{"cat", image, "NO*", "--entry", "1"},
         "--entry chooses among texts that share a name, and NO* is a pattern"},
        {{"cat", image, "NOTE", "LETTER", "--entry", "1"}, "--entry goes with one NAME"},
        {{"rm", image, "NOTE", "NOTE", "--entry", "2"}, "--entry goes with one NAME"},
        {{"get", "--all", image, "--entry", "1"}, "--entry goes with one NAME"},
        {{"cat", image, "NOTE", "--entry", "0"}, "--entry takes a number from 1"},
        {{"cat", image, "NOTE", "--entry", "+1"}, "--entry takes a number from 1"},
        {{"lock", image, "NOTE", "--entry", "two"}, "--entry takes a number from 1"},
        {{"ls", image, "--entry", "1"}, "unknown option --entry"},
        {{"put", image, image, "--entry", "1"}, "unknown option --entry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ProcessResult result = agat(c.arguments);
        EXPECT_EQ(result.output, "");
        // Usage errors carry no image name, point to the subcommand's help and exit with 2, unlike
        // the refusals above that exit with 1.
        EXPECT_EQ(result.error,
                  "agat: " + c.error + "\nTry 'agat " + c.arguments.front() + " --help'.\n");
        EXPECT_EQ(result.exitStatus, 2);
        // Comparing the whole image after each case proves that nothing was changed, and lets all
        // the cases share one image.
        EXPECT_EQ(readFileBytes(image), volume);
    }
    EXPECT_FALSE(fileExists(dir.file("out/LETTER")));
}

}  // namespace

/*
 * Runs the built agat program as a process of its own and compares what it writes, its exit status
 * and the files it leaves. Volumes are made in memory with VolumeBuilder, changed at chosen bytes
 * where a test wants damage, and written into a temporary folder. The builder hands out sectors
 * downward from (1,15), written as (track, sector), and the expected findings and free counts rest
 * on that order. Status 1 stands for a refused request or for damage that check finds, status 2
 * for a usage error.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "expected_blank_image.h"
#include "image_compare.h"
#include "image_offsets.h"
#include "process_runner.h"
#include "temp_dir.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A path as a JSON string holds it: Windows paths have backslashes.
std::string inJson(std::string path) {
    // The step of 2 passes the inserted backslash and the original one. A step of 1 would find the
    // original again and never end: in "C:\a" the insertion is at 2 and the search goes on at 4.
    // Quotes are not escaped, so a path must not hold one.
    for (std::size_t at = 0; (at = path.find('\\', at)) != std::string::npos; at += 2) {
        path.insert(at, 1, '\\');
    }
    return path;
}

ProcessResult agat(const std::vector<std::string>& arguments, const ProcessOptions& options = {}) {
    return runProcess(AGAT_BINARY, arguments, "", options);
}

// Agat codes of Latin capitals, digits and punctuation.
Bytes codes(const std::string& ascii) {
    // A capital, digit or punctuation mark is its ASCII code plus 0x80: "A" is 0xC1. Codes such as
    // 0x54 without the high bit stand for small letters, so the tests spell small Latin and
    // Cyrillic names out as bytes.
    return agatCodes(ascii);
}

// A volume with a title, a text, a locked binary, a split text NOTE.TXT0-2 and a deleted
// entry.
Bytes sampleVolume() {
    VolumeBuilder builder;
    builder.title(codes("SAMPLE"));
    // The bytes read "HI", line end, "there", line end: 0xC8 is a capital H, 0x48 a small h, and
    // 0x8D ends a line.
    builder.textFile(codes("LETTER"), {0xC8, 0xC9, 0x8D, 0x54, 0x48, 0x45, 0x52, 0x45, 0x8D});
    // Type 0x84 is the binary type 0x04 with the lock bit 0x80. The 7 is just the size the entry
    // states: one sector is allocated, for the list, so PROG lowers the free count by 1 and not by
    // 7.
    builder.entry(codes("PROG"), 0x84, builder.allocate(), 7);  // locked binary
    builder.textFile(codes("NOTE.TXT0"), codes("ONE "));
    builder.textFile(codes("NOTE.TXT1"), codes("TWO "));
    builder.textFile(codes("NOTE.TXT2"), codes("THREE"));
    // The entry shows that deleted files stay out of listings; it takes no sector, so the free
    // count does not change with it.
    builder.deletedEntry(codes("GONE"));
    builder.textFile({0xF0, 0x69, 0x73, 0x78, 0x6D, 0x6F}, {0xF0, 0x72, 0x69, 0x8D});  // Письмо
    return builder.build();
}

TEST(AgatLs, ListsTitleFilesWithTypeLockAndSizeAndTheFreeSectors) {
    TempDir dir;
    const std::string image = dir.write("sample.dsk", sampleVolume());
    // A blank volume has 528 free sectors. The five texts take a list and a data sector each, PROG
    // takes its list, and 528 - 10 - 1 gives the 517 below. The 7 beside PROG is read from its
    // catalog entry.
    const ProcessResult result = agat({"ls", image});
    EXPECT_EQ(result.output,
              "title: SAMPLE\n"
              "T     1  LETTER\n"
              "B*    7  PROG\n"
              "T     1  NOTE.TXT0\n"
              "T     1  NOTE.TXT1\n"
              "T     1  NOTE.TXT2\n"
              "T     1  Письмо\n"
              "free: 517\n");
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(AgatLs, GivesOneJsonObjectPerImageAndHeadsEachListingWhenThereAreSeveral) {
    TempDir dir;
    VolumeBuilder small;
    small.title({0xA2, 0xC1, 0xDC, 0xA2});      // "A\" with its quotes
    // The map still marks (20,1) as free, yet the expected count is 527: a sector that a listed
    // file uses is taken off whatever the map says.
    small.entry(codes("X"), 0x00, {20, 1}, 1);  // its list free in the map, so not counted free
    const std::string one = dir.write("one.dsk", small.build());
    const std::string two = dir.write("two.dsk", VolumeBuilder().build());
    // The title "A\" holds both characters that JSON must escape, the quote and the backslash.
    // Each image gives one object on a line of its own, even when it has no files, and names its
    // part although it holds a single volume.
    EXPECT_EQ(agat({"ls", "--json", one, two}).output,
              "{\"image\":\"" + inJson(one) +
                  "\",\"part\":1,\"title\":\"\\\"A\\\\\\\"\",\"free\":527,"
                  "\"entries\":[{\"name\":\"X\",\"type\":\"T\",\"code\":0,\"locked\":false,"
                  "\"sectors\":1}]}\n"
                  "{\"image\":\"" +
                  inJson(two) +
                  "\",\"part\":1,\"title\":\"\",\"free\":528,"
                  "\"entries\":[]}\n");
    // The plain listing writes the same title without escapes. With two images, each listing is
    // headed by its path, and a blank line parts them.
    EXPECT_EQ(agat({"ls", one, two}).output, one + ":\ntitle: \"A\\\"\nT     1  X\nfree: 527\n\n" +
                                                 two + ":\ntitle: \nfree: 528\n");
}

TEST(AgatLs, TheSecondVolumeOfATwoVolumeImage) {
    TempDir dir;
    VolumeBuilder first, second;
    first.title(codes("ONE"));
    second.title(codes("TWO"));
    // An image of two volumes is simply one volume after the other. The titles differ, so the
    // output shows which half was read; both halves have 528 sectors free because a title takes
    // none.
    Bytes both = first.build();
    const Bytes back = second.build();
    both.insert(both.end(), back.begin(), back.end());
    const std::string image = dir.write("two.dsk", both);
    // The volume --part chooses is named, as when both are listed.
    EXPECT_EQ(agat({"ls", "--part", "2", image}).output,
              image + " part 2:\ntitle: TWO\nfree: 528\n");
    EXPECT_EQ(agat({"ls", "--part=1", image}).output, image + " part 1:\ntitle: ONE\nfree: 528\n");
    const std::string single = dir.write("one.dsk", first.build());
    // Asking for part 2 is a valid command line, and that the image has no such part shows when it
    // is looked at. The status is therefore 1 and not the 2 of a usage error.
    const ProcessResult refused = agat({"ls", "--part", "2", single});
    EXPECT_EQ(refused.error,
              "agat: " + single + ": the image holds one volume, so it has no part 2\n");
    EXPECT_EQ(refused.exitStatus, 1);
}

TEST(AgatLs, AFaultInOneImageIsReportedAndTheOthersAreStillListed) {
    TempDir dir;
    const std::string good = dir.write("good.dsk", VolumeBuilder().build());
    Bytes damaged = VolumeBuilder().build();
    // The track byte alone is changed. The sector byte keeps its 15, which is why the message
    // names track 200 sector 15.
    damaged[vtocByte(VTOC_CATALOG_TRACK)] = 200;  // the catalog starts past the end of the image
    const std::string bad = dir.write("bad.dsk", damaged);
    const std::string missing = dir.file("missing.dsk");
    const ProcessResult result = agat({"ls", bad, missing, good});
    // The damaged image still gets its heading, title and free count on the output, while its
    // fault goes to the error stream. The missing image leaves nothing on the output, not even a
    // heading.
    EXPECT_EQ(result.output, bad + ":\ntitle: \nfree: 528\n\n" + good + ":\ntitle: \nfree: 528\n");
    const std::string damage =
        "agat: " + bad + ": a link names track 200 sector 15, past the end of the image\n";
    // The second line is the host's own words for a missing file.
    const std::string noSuchFile = "agat: " + missing + ": ";
    ASSERT_TRUE(result.error.starts_with(damage + noSuchFile)) << result.error;
    // The host's words differ between systems, so the text itself is not compared. The first line
    // end after the damage line must be the last character, which proves that one more line
    // follows and no third.
    EXPECT_EQ(result.error.find('\n', damage.size()), result.error.size() - 1);
    EXPECT_EQ(result.exitStatus, 1);
}

TEST(AgatLs, AReadOnlyImageIsListed) {
    // Permission bits do not hold back root, so the run is made as an unprivileged user. Where
    // that cannot be done the test is skipped, as it would pass without proving anything.
    if (const char* why = whyNoOtherUser()) GTEST_SKIP() << why;
    TempDir dir;
    // The other user must be able to pass through the folder to reach the image, whatever mode the
    // folder was made with. The image itself gets mode 0444, so a program that insisted on opening
    // it for writing would fail here.
    chmod(dir.path().c_str(), 0755);
    const std::string image = dir.write("ro.dsk", VolumeBuilder().build());
    chmod(image.c_str(), 0444);
    const ProcessResult result = agat({"ls", image}, asUser(unprivilegedUid()));
    EXPECT_EQ(result.output, "title: \nfree: 528\n");
    EXPECT_EQ(result.exitStatus, 0);
}

struct CatCase {
    const char* what;
    std::vector<std::string> arguments;  // after the image
    std::string output;
};

TEST(AgatCat, WritesTheTextInTheEncodingAndLineEndsAskedFor) {
    TempDir dir;
    const std::string image = dir.write("sample.dsk", sampleVolume());
    // No entry is named NOTE.TXT, so that name gathers NOTE.TXT0 to NOTE.TXT2 in the order of
    // their digits, with nothing put between them. With its digit, NOTE.TXT1 gives that part
    // alone. The cp866 bytes 8F E0 A8 are the letters "При".
    const CatCase cases[] = {
        {"UTF-8 with LF by default", {"LETTER"}, "HI\nthere\n"},
        {"CR LF", {"LETTER", "--crlf"}, "HI\r\nthere\r\n"},
        {"Latin letters match without case", {"letter"}, "HI\nthere\n"},
        {"Cyrillic in UTF-8", {"Письмо"}, "При\n"},
        {"Cyrillic in code page 866", {"Письмо", "--encoding", "cp866"}, "\x8F\xE0\xA8\n"},
        {"the parts of a split text joined", {"note.txt"}, "ONE TWO THREE"},
        {"one part alone", {"NOTE.TXT1"}, "TWO "},
    };
    for (const CatCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = {"cat", image};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult result = agat(arguments);
        EXPECT_EQ(result.output, c.output);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.exitStatus, 0);
    }
}

TEST(AgatCat, ANameNotFoundAGapInThePartsOrTwoMatchesIsRefused) {
    TempDir dir;
    VolumeBuilder builder;
    builder.textFile(codes("A0"), codes("X"));
    builder.textFile(codes("A2"), codes("Z"));
    builder.textFile(codes("TWICE"), codes("1"));
    builder.textFile({0x54, 0x57, 0x49, 0x43, 0x45}, codes("2"));  // "twice" in small letters
    const std::string image = dir.write("disk.dsk", builder.build());
    // "A" finds A0 and A2, and the missing A1 makes the whole request fail rather than give a text
    // with a hole. "Twice" is spelled as neither entry, but case is ignored, so both match. The
    // numbers offered for --entry count the matches from 1: TWICE is the third file of the catalog
    // and still number 1.
    const struct {
        const char* name;
        std::string error;
    } cases[] = {
        {"NONE", "NONE: no such file"},
        {"A", "A1 is missing: the parts have a gap"},
        {"Twice",
         "Twice names 2 texts (--entry 1 to 2 chooses one): 1 TWICE (1 sector), 2 twice (1 "
         "sector)"},
    };
    for (const auto& c : cases) {
        const ProcessResult result = agat({"cat", image, c.name});
        // Nothing may reach the output before the refusal, or a pipe would receive part of a text:
        // A0 could be read, but its "X" must not appear.
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(result.error, "agat: " + image + ": " + c.error + "\n");
        EXPECT_EQ(result.exitStatus, 1);
    }
}

std::string fileText(const std::string& path) {
    const Bytes bytes = readFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(AgatGet, WritesTheNamedTextsIntoTheFolderMadeForThem) {
    TempDir dir;
    const std::string image = dir.write("sample.dsk", sampleVolume());
    // Both levels, out and deeper, are missing at first, so get has to make the whole path.
    const std::string out = dir.file("out/deeper");
    const ProcessResult result = agat({"get", image, "letter", "note.txt", "Письмо", "-o", out});
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exitStatus, 0);
    // The file takes its name as the catalog spells it: "letter" was typed and LETTER is written.
    // Joined parts get the name without the digit.
    EXPECT_EQ(fileText(out + "/LETTER"), "HI\nthere\n");
    EXPECT_EQ(fileText(out + "/NOTE.TXT"), "ONE TWO THREE");  // the parts joined
    EXPECT_EQ(fileText(out + "/Письмо"), "При\n");
    const ProcessResult crlf =
        agat({"get", image, "LETTER", "-o", out, "--force", "--crlf", "--encoding", "cp866"});
    EXPECT_EQ(crlf.exitStatus, 0);
    EXPECT_EQ(fileText(out + "/LETTER"), "HI\r\nthere\r\n");
}

TEST(AgatGet, AnExistingFileIsLeftAloneWithoutForce) {
    TempDir dir;
    const std::string image = dir.write("sample.dsk", sampleVolume());
    dir.write("LETTER", {'o', 'l', 'd'});
    const ProcessResult result = agat({"get", image, "LETTER", "NOTE.TXT0", "-o", dir.path()});
    // The middle of the message is the host's own reason and differs between systems, so just its
    // start and end are compared.
    EXPECT_TRUE(result.error.starts_with("agat: " + dir.path() + "/LETTER: ")) << result.error;
    EXPECT_TRUE(result.error.ends_with(" (--force replaces a file)\n")) << result.error;
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(fileText(dir.file("LETTER")), "old");
    EXPECT_EQ(fileText(dir.file("NOTE.TXT0")), "ONE ");  // the others are still written
}

TEST(AgatGet, AllTakesEveryTextWithSafeUniqueNamesAndAFolderPerImage) {
    TempDir dir;
    VolumeBuilder builder;
    builder.textFile(codes("../UP"), codes("A"));
    builder.textFile(codes("A/B:C"), codes("B"));
    builder.textFile(codes("TWICE"), codes("C"));
    builder.textFile({0x54, 0x57, 0x49, 0x43, 0x45}, codes("D"));  // "twice"
    builder.textFile(codes(".."), codes("E"));
    builder.textFile(codes("PART0"), codes("F"));
    builder.textFile(codes("PART1"), codes("G"));
    builder.textFile(codes("ALONE1"), codes("H"));   // a digit at the end, but no ALONE0
    builder.entry(codes("PROG"), 0x04, {20, 1}, 1);  // not a text
    const std::string first = dir.write("first.dsk", builder.build());
    const std::string second = dir.write("second.img", sampleVolume());
    const ProcessResult result = agat({"get", "--all", first, second, "-o", dir.file("all")});
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exitStatus, 0);
    // The slash in "../UP" becomes "_", so the file stays inside the folder; its leading dots may
    // stay, but in ".." both are trailing dots and become "_". "twice" equals TWICE once case is
    // ignored and so gets "~2". PART0 and PART1 are joined as PART, while ALONE1 keeps its digit
    // because no ALONE0 starts a row of parts. The folders are the image names without their
    // extensions.
    const struct {
        std::string file, text;
    } written[] = {
        {"first/.._UP", "A"},
        {"first/A_B_C", "B"},
        {"first/TWICE", "C"},
        {"first/twice~2", "D"},
        {"first/__", "E"},
        {"first/PART", "FG"},
        {"first/ALONE1", "H"},
        {"second/LETTER", "HI\nthere\n"},
        {"second/NOTE.TXT", "ONE TWO THREE"},
    };
    for (const auto& w : written) EXPECT_EQ(fileText(dir.file("all/" + w.file)), w.text) << w.file;
    // --all takes texts; PROG has type 0x04 and is passed over without an error.
    EXPECT_FALSE(fileExists(dir.file("all/first/PROG")));

    // Two images of one name in different folders still get folders of their own.
    makeFolder(dir.file("other"));
    // Both images would put their files in a folder "first". The second is given "first~2", so its
    // files do not mix with those of the first image.
    const std::string namesake = dir.write("other/first.dsk", sampleVolume());
    EXPECT_EQ(agat({"get", "--all", first, namesake, "-o", dir.file("twice")}).exitStatus, 0);
    EXPECT_EQ(fileText(dir.file("twice/first/TWICE")), "C");
    EXPECT_EQ(fileText(dir.file("twice/first~2/LETTER")), "HI\nthere\n");
}

// The files get makes are named as Windows takes them on every platform, so that they can be
// copied there: a device's name gets "_" after its base name.
TEST(AgatGet, AnEntryNamedAsAWindowsDeviceGetsAnUnderscoreOnEveryPlatform) {
    TempDir dir;
    VolumeBuilder builder;
    builder.textFile(codes("CON"), codes("A"));
    builder.textFile(codes("LPT1"), codes("B"));
    builder.textFile({0x41, 0x55, 0x58}, codes("C"));  // "aux"
    builder.textFile(codes("NUL.TXT"), codes("D"));
    builder.textFile(codes("CONSOLE"), codes("E"));
    const std::string image = dir.write("devices.dsk", builder.build());
    const ProcessResult named = agat({"get", image, "CON", "LPT1", "-o", dir.file("named")});
    EXPECT_EQ(named.error, "");
    EXPECT_EQ(named.exitStatus, 0);
    // The folder's whole content is compared, so a file left under the bare device name would fail
    // the test as well as a wrong text.
    EXPECT_EQ(folderFiles(dir.file("named")),
              (std::map<std::string, std::string>{{"CON_", "A"}, {"LPT1_", "B"}}));
    const ProcessResult all = agat({"get", "--all", image, "-o", dir.file("all")});
    EXPECT_EQ(all.error, "");
    EXPECT_EQ(all.exitStatus, 0);
    // The case of a name is kept, so "aux" gives "aux_". In NUL.TXT the base name ends at the dot
    // and the "_" goes before it. CONSOLE merely begins with a device's name and stays as it is.
    EXPECT_EQ(folderFiles(dir.file("all")), (std::map<std::string, std::string>{
                                                {"CON_", "A"},
                                                {"LPT1_", "B"},
                                                {"aux_", "C"},
                                                {"NUL_.TXT", "D"},
                                                {"CONSOLE", "E"},
                                            }));
}

TEST(AgatNew, MakesTheImportersBlankVolumeAndRefusesAnExistingFile) {
    TempDir dir;
    const std::string image = dir.file("new.dsk");
    EXPECT_EQ(agat({"new", image}).exitStatus, 0);
    EXPECT_TRUE(sameImage(expectedBlankImage(), readFileBytes(image)));
    // The file made above is still there, and new has no leave to replace it. The rest of the
    // message is the host's wording, so its start alone is compared.
    const ProcessResult again = agat({"new", image, "--title", "X"});
    EXPECT_TRUE(again.error.starts_with("agat: " + image + ": ")) << again.error;
    EXPECT_EQ(again.exitStatus, 1);
    const std::string titled = dir.file("titled.dsk");
    EXPECT_EQ(agat({"new", titled, "--title", "Tom 3"}).exitStatus, 0);
    EXPECT_EQ(agat({"ls", titled}).output, "title: Tom 3\nfree: 528\n");
    // A title of 31 characters is a usage error, status 2, unlike the existing file above, which
    // gives status 1.
    EXPECT_EQ(agat({"new", dir.file("long.dsk"), "--title", std::string(31, 'x')}).exitStatus, 2);
}

// The first eight bytes of the volume title: offset 0x08 of the table of contents (17,0).
Bytes titleBytes(const std::string& image) {
    // The bytes are kept in a variable because the iterators below point into them. Eight bytes
    // are enough for these tests: the longest title stored has five codes, and the zeros after it
    // show how the rest of the field is filled.
    const Bytes bytes = readFileBytes(image);
    const auto title = bytes.begin() + vtocByte(VTOC_TITLE);
    return Bytes(title, title + 8);
}

ProcessResult agatNew(const std::string& image, const std::vector<std::string>& options) {
    std::vector<std::string> arguments = {"new", image};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return agat(arguments);
}

TEST(AgatNew, ATitleIsHeldToPutsRuleAndLossyStoresTheSubstitutes) {
    TempDir dir;
    // One bad character gives a single line with the hint about --lossy. Several give a line each
    // in the order of the title, then a line with their count that carries the hint. The tab is
    // named by its number alone, as it has no visible form to quote.
    const struct {
        const char* what;
        std::vector<std::string> options;
        std::string error;
    } refused[] = {
        {"one character",
         {"--title", "Ёж"},
         "agat: --title: \"Ё\" (U+0401) has no Agat code; --lossy stores substitutes\n"},
        {"several",
         {"--title", "«Ё\tж»"},
         "agat: --title: \"«\" (U+00AB) has no Agat code\n"
         "agat: --title: \"Ё\" (U+0401) has no Agat code\n"
         "agat: --title: U+0009 has no Agat code\n"
         "agat: --title: \"»\" (U+00BB) has no Agat code\n"
         "agat: --title: 4 characters in all have no Agat code; --lossy stores substitutes\n"},
        {"a line end",
         {"--title", "A\nB"},
         "agat: --title: a line end (U+000A) cannot be in a title\n"},
        // --lossy has no substitute for a line end: a title is one line.
        {"a line end with --lossy",
         {"--title", "A\rB", "--lossy"},
         "agat: --title: a line end (U+000D) cannot be in a title\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // The refused cases share one path. The title has to be checked before the image is
        // created, or a refused run would leave a file behind and the check below would fail.
        const std::string image = dir.file("refused.dsk");
        const ProcessResult result = agatNew(image, c.options);
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_FALSE(fileExists(image));
    }

    // A substitute can be longer than what it replaces: "Ёж…" is three characters and is stored as
    // five codes. The listing gives back what was stored, so Е and Т return as Latin letters. The
    // form --title= carries a value that itself begins with "-".
    const struct {
        const char* what;
        std::vector<std::string> options;
        Bytes title;  // Agat codes
        std::string listed;
    } stored[] = {
        // Ё becomes Е, stored as the Latin E; … becomes three dots.
        {"--lossy",
         {"--title", "Ёж…", "--lossy"},
         {0xC5, 0x76, 0xAE, 0xAE, 0xAE, 0, 0, 0},
         "Eж..."},
        // Т is stored as the Latin T, о and м as the small Cyrillic letters.
        {"Cyrillic", {"--title", "Том 3"}, {0xD4, 0x6F, 0x6D, 0xA0, 0xB3, 0, 0, 0}, "Tом 3"},
        {"--title=", {"--title=-Ж-"}, {0xAD, 0xF6, 0xAD, 0, 0, 0, 0, 0}, "-Ж-"},
    };
    for (const auto& c : stored) {
        SCOPED_TRACE(c.what);
        const std::string image = dir.file(std::string(c.what) + ".dsk");
        const ProcessResult result = agatNew(image, c.options);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.exitStatus, 0);
        // The stored bytes are compared as well as the listing, because a Latin T and a Cyrillic Т
        // look the same when printed.
        EXPECT_EQ(titleBytes(image), c.title);
        EXPECT_EQ(agat({"ls", image}).output, "title: " + c.listed + "\nfree: 528\n");
    }
}

TEST(AgatCheck, FindsNothingOnSoundImages) {
    TempDir dir;
    const std::string blank = dir.file("blank.dsk");
    ASSERT_EQ(agat({"new", blank}).exitStatus, 0);
    // PROG states 7 sectors but has just its list, and check is expected to stay silent: the size
    // in an entry is not held against the sectors the file really has.
    const std::string imported = dir.write("imported.dsk", sampleVolume());
    const std::string text = dir.write("TEXT.TXT", Bytes(30000, 'x'));  // two parts
    // The other program must succeed first, since check would otherwise be tried on a volume that
    // never received the text.
    ASSERT_EQ(runProcess(TIRMAXOL_BINARY, {imported, text}, "").exitStatus, 0);
    const ProcessResult result = agat({"check", blank, imported});
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exitStatus, 0);
}

// Each kind of damage, built into a sound volume with LETTER at list (1,15), data (1,14),
// and PROG at list (1,13).
TEST(AgatCheck, FindsEachKindOfDamageAndNamesTheEntryAndTheSector) {
    // A set bit in the map means free, and the byte for (1,14) covers sectors 15 to 8 from the
    // high bit down. 0x5F is 0101 1111: 15 and 13 are in use, and 14, LETTER's data, is wrongly
    // free. In the same way 0xBF, 1011 1111, in the byte for sectors 7 to 0 marks sector 6 as
    // used. Track 40 does not exist on a volume of 35 tracks, whereas track 20 does and is merely
    // cut off in the last case.
    const struct {
        const char* what;
        std::vector<std::pair<std::size_t, std::uint8_t>> changes;  // offset, new byte
        std::size_t length;                                         // of the image
        std::string finding;
    } cases[] = {
        {"in use but free in the map",
         {{freeMapByte({1, 14}), 0x5F}},
         143360,
         "LETTER: (1,14) is in use but free in the map"},
        {"used twice",
         {{imageByte({1, 13}, tsListPairTrack(0)), 1},
          {imageByte({1, 13}, tsListPairSector(0)), 14}},
         143360,
         "(1,14) is used by LETTER and by PROG"},
        {"in use, unused",
         {{freeMapByte({1, 6}), 0xBF}},
         143360,
         "(1,6) is in use in the map, but nothing uses it (agat repair frees it)"},
        {"a catalog loop",
         {{imageByte({17, 14}, CATALOG_NEXT_TRACK), 17},
          {imageByte({17, 14}, CATALOG_NEXT_SECTOR), 15}},
         143360,
         "the catalog chain returns to (17,15)"},
        {"a list loop",
         {{imageByte({1, 15}, TS_LIST_NEXT_TRACK), 1},
          {imageByte({1, 15}, TS_LIST_NEXT_SECTOR), 15}},
         143360,
         "the lists of LETTER return to (1,15)"},
        {"a list off the volume",
         {{imageByte({1, 15}, TS_LIST_NEXT_TRACK), 40},
          {imageByte({1, 15}, TS_LIST_NEXT_SECTOR), 3}},
         143360,
         "the list of LETTER: (40,3) is off the volume"},
        {"a list past the end of the image",
         {{catalogEntryByte(15, 0, ENTRY_TS_LIST_TRACK), 20},
          {catalogEntryByte(15, 0, ENTRY_TS_LIST_SECTOR), 0}},
         sectorStart({18, 0}),
         "the list of LETTER: (20,0) is past the end of the image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VolumeBuilder builder;
        builder.textFile(codes("LETTER"), codes("HI"));
        builder.entry(codes("PROG"), 0x04, builder.allocate(), 1);
        Bytes image = builder.build();
        for (const auto& [offset, value] : c.changes) image[offset] = value;
        // 143360 bytes, 35 tracks of 16 sectors of 256 bytes, is the full size and changes
        // nothing. The last case stops at the start of track 18, byte 73728, so the catalog on
        // track 17 is still there, while (20,0) would begin at byte 81920.
        image.resize(c.length);
        TempDir dir;
        const std::string path = dir.write("damaged.dsk", image);
        const ProcessResult result = agat({"check", path});
        // The finding is looked for among the others, because one change can cause several: a list
        // pointer moved elsewhere also leaves the file's old sectors without a user.
        EXPECT_NE(result.output.find(path + ": " + c.finding + "\n"), std::string::npos)
            << c.what << "\n"
            << result.output;
        EXPECT_EQ(result.exitStatus, 1);
    }
}

// One bad link makes many findings of one kind and owner; check says each cause once, with
// its count and first sectors, and -v (--verbose) a line a finding. The volume: LETTER at
// list (1,15), data (1,14), and BOOK at list (1,13), data (1,12), a sector of text.
TEST(AgatCheck, SaysFindingsOfOneCauseOnOneLine) {
    // Up to three sectors are listed in full; from the fourth on, the first three are followed by
    // "...". The map values clear bits from sector 6 down: 0x8F is 1000 1111 and marks 6, 5 and 4
    // as used, 0x87 marks 3 as well, and 0x9F marks just 6 and 5. In the case of the bad list
    // pointer, (1,14) and (1,15) are LETTER's own data and list, which nothing reaches any more.
    const struct {
        const char* what;
        std::vector<std::pair<std::size_t, std::uint8_t>> changes;  // offset, new byte
        std::vector<std::string> options;
        std::vector<std::string> findings;  // each after "IMAGE: "
    } cases[] = {
        {"a bad catalog link",
         {{imageByte({17, 15}, CATALOG_NEXT_TRACK), 40},
          {imageByte({17, 15}, CATALOG_NEXT_SECTOR), 0}},
         {},
         // The catalog sectors it no longer reaches lie on the catalog track, which the map
         // keeps in use whatever uses it.
         {"the catalog: (40,0) is off the volume"}},
        {"a bad list pointer, into BOOK's text",
         {{catalogEntryByte(15, 0, ENTRY_TS_LIST_SECTOR), 12}},
         {},
         // The text "ABC..." read as a list: its link at bytes 1 and 2, its 122 pairs from
         // byte 12, "MN", "OP", ..., each far off the volume.
         {"LETTER: 122 sectors are off the volume: (205,206) (207,208) (209,210) ...",
          "the list of LETTER: (194,195) is off the volume",
          "(1,12) is used by the list of LETTER and by BOOK",
          "2 sectors are in use in the map but nothing uses them: (1,14) (1,15) (agat repair "
          "frees them)"}},
        {"one finding alone",
         {{freeMapByte({1, 6}), 0xBF}},
         {},
         {"(1,6) is in use in the map, but nothing uses it (agat repair frees it)"}},
        {"three of one cause, each shown",
         {{freeMapByte({1, 6}), 0x8F}},
         {},
         {"3 sectors are in use in the map but nothing uses them: (1,4) (1,5) (1,6) (agat "
          "repair frees them)"}},
        {"four of one cause, the fourth not shown",
         {{freeMapByte({1, 6}), 0x87}},
         {},
         {"4 sectors are in use in the map but nothing uses them: (1,3) (1,4) (1,5) ... (agat "
          "repair frees them)"}},
        {"-v, a line a finding",
         {{freeMapByte({1, 6}), 0x8F}},
         {"-v"},
         {"(1,4) is in use in the map, but nothing uses it (agat repair frees it)",
          "(1,5) is in use in the map, but nothing uses it (agat repair frees it)",
          "(1,6) is in use in the map, but nothing uses it (agat repair frees it)"}},
        {"--verbose, as -v",
         {{freeMapByte({1, 6}), 0x9F}},
         {"--verbose"},
         {"(1,5) is in use in the map, but nothing uses it (agat repair frees it)",
          "(1,6) is in use in the map, but nothing uses it (agat repair frees it)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VolumeBuilder builder;
        builder.textFile(codes("LETTER"), codes("HI"));
        std::string book;
        // 300 characters are more than the 256 bytes of a sector, so (1,12) is text to its last
        // byte and each of the 122 pairs read from it holds letters. The pair at byte 12 is "MN",
        // that is 205 and 206.
        for (unsigned k = 0; k < 300; ++k) book += char('A' + k % 26);
        builder.textFile(codes("BOOK"), codes(book));
        Bytes image = builder.build();
        for (const auto& [offset, value] : c.changes) image[offset] = value;
        TempDir dir;
        const std::string path = dir.write("damaged.dsk", image);
        std::vector<std::string> arguments{"check", path};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProcessResult result = agat(arguments);
        std::string expected;
        for (const std::string& finding : c.findings) expected += path + ": " + finding + "\n";
        // Here the whole output is compared, unlike in the test before: an extra line for a cause
        // already named, or a changed order of the lines, is a failure.
        EXPECT_EQ(result.output, expected);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.exitStatus, 1);
    }
}

TEST(AgatRm, DeletesEntriesAndEveryPartFreeingTheirSectorsAndLeavesTheVolumeSound) {
    TempDir dir;
    const std::string image = dir.write("sample.dsk", sampleVolume());
    // "letter" is matched without regard to case, and NOTE.TXT stands for its three parts, so two
    // names remove four entries.
    const ProcessResult result = agat({"rm", image, "letter", "NOTE.TXT"});
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exitStatus, 0);
    // 1 list and 1 data sector each for LETTER and the three parts: 517 + 8.
    EXPECT_EQ(agat({"ls", image}).output,
              "title: SAMPLE\nB*    7  PROG\nT     1  Письмо\nfree: 525\n");
    // check would report a sector left in use without a user, or one freed while a file still
    // needs it, so its status 0 shows that map and catalog agree after the deletion.
    EXPECT_EQ(agat({"check", image}).exitStatus, 0);
    EXPECT_EQ(agat({"cat", image, "Письмо"}).output, "При\n");
}

TEST(AgatRm, ANameNotThereDeletesNothing) {
    TempDir dir;
    const Bytes before = sampleVolume();
    const std::string image = dir.write("sample.dsk", before);
    // LETTER exists and comes first, but NONE does not exist. The names must be settled before the
    // first change, so that one wrong name leaves the image as it was, byte for byte.
    const ProcessResult result = agat({"rm", image, "LETTER", "NONE"});
    EXPECT_EQ(result.error, "agat: " + image + ": NONE: no such file\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(sameImage(before, readFileBytes(image)));
}

TEST(AgatRm, ASectorAnotherFileAlsoUsesStaysInUse) {
    TempDir dir;
    VolumeBuilder builder;
    builder.textFile(codes("KEEP"), codes("MINE"));   // list (1,15), data (1,14)
    builder.textFile(codes("GO"), codes("X"));        // list (1,13), data (1,12)
    // GO's list now has its own data in pair 0 and KEEP's data, (1,14), in pair 1. Freeing
    // whatever the list names would hand KEEP's text to the next file written.
    builder.sector({1, 13})[tsListPairTrack(1)] = 1;  // GO names KEEP's data as well
    builder.sector({1, 13})[tsListPairSector(1)] = 14;
    Bytes image = builder.build();
    image[freeMapByte({1, 15})] = 0x0F;  // (1,15)-(1,12) in use
    const std::string path = dir.write("shared.dsk", image);
    EXPECT_EQ(agat({"rm", path, "GO"}).exitStatus, 0);
    // An empty result proves both halves: (1,13) and (1,12) were freed, or they would be in use
    // with no user, and (1,14) was not, or KEEP would use a sector the map calls free.
    EXPECT_EQ(agat({"check", path}).output, "");
    EXPECT_EQ(agat({"cat", path, "KEEP"}).output, "MINE");
}

// An unknown option is never taken for a file: the image named beside it is not listed.
TEST(Agat, AnUnknownShortOptionIsAUsageErrorAndNothingIsListed) {
    TempDir dir;
    const std::string image = dir.write("sample.dsk", sampleVolume());
    // The option is tried before and after the image. In the second order the image has already
    // been read from the command line when the fault appears, and it must still not be listed.
    for (const auto& arguments : {std::vector<std::string>{"ls", "-x", image},
                                  std::vector<std::string>{"ls", image, "-x"}}) {
        const ProcessResult result = agat(arguments);
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(result.error, "agat: unknown option -x\nTry 'agat ls --help'.\n");
        EXPECT_EQ(result.exitStatus, 2);
    }
}

TEST(Agat, UsageErrorsHelpAndVersion) {
    // x.dsk is never made, yet no message speaks of a missing file: the command line is judged
    // before an image is opened. The hint names the subcommand's own help once the subcommand is
    // known, and the general help otherwise.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } usage[] = {
        {{}, "agat: a subcommand is needed\nTry 'agat --help'.\n"},
        {{"frob"}, "agat: no subcommand frob\nTry 'agat --help'.\n"},
        {{"ls"}, "agat: ls needs an image\nTry 'agat ls --help'.\n"},
        {{"ls", "--part", "3", "x.dsk"}, "agat: --part takes 1 or 2\nTry 'agat ls --help'.\n"},
        {{"ls", "--wide", "x.dsk"}, "agat: unknown option --wide\nTry 'agat ls --help'.\n"},
        {{"cat", "x.dsk"}, "agat: cat needs an image and a name\nTry 'agat cat --help'.\n"},
        {{"cat", "x.dsk", "A", "--encoding", "koi8"},
         "agat: --encoding takes utf-8 or cp866\nTry 'agat cat --help'.\n"},
    };
    for (const auto& c : usage) {
        const ProcessResult result = agat(c.arguments);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(result.exitStatus, 2);
    }
    // The version line is compared in full, while the help is held to the start of its usage line
    // so that its text can change. Help for ls and cat is given without the image they otherwise
    // need.
    EXPECT_EQ(agat({"--version"}).output, "agat 1.0.0\n");
    EXPECT_TRUE(agat({"--help"}).output.starts_with("Usage: agat SUBCOMMAND [ARGUMENT...]\n"));
    EXPECT_TRUE(agat({"ls", "--help"}).output.starts_with("Usage: agat ls IMAGE..."));
    EXPECT_TRUE(agat({"cat", "-h"}).output.starts_with("Usage: agat cat IMAGE NAME"));
}

}  // namespace

// The reading operations every front end calls: what they give as values, before any front
// end words it.
#include "read_operations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host_encoding.h"
#include "host_file_names.h"
#include "memory_sector_device.h"
#include "text_decoding.h"
#include "volume.h"
#include "volume_builder.h"
#include "volume_opening.h"
#include "volume_words.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// An entry of a test volume: a text with its name and ASCII text, or with `offVolume` an
// entry whose list lies past the last track, whose reading meets a fault.
struct Stored {
    // Name and text are plain ASCII here; volumeOf turns both into Agat codes. A digit at the end
    // of a name matters: NOTE0 and NOTE1 can be read as parts 0 and 1 of one text NOTE.
    std::string name;
    std::string text;
    // 0x00 is a text. The cases that need a file of another type use 0x04, which readAllTexts
    // gives only when raw.
    std::uint8_t type = 0x00;
    bool offVolume = false;
};

// Entries enter the catalog in the order given, and the expected strings below rely on that order.
Bytes volumeOf(const std::vector<Stored>& entries) {
    VolumeBuilder builder;
    for (const Stored& entry : entries) {
        if (entry.offVolume) {
            // Only the catalog entry is made and `text` is not used: the list address (40,0) is
            // what the reading has to stumble over.
            builder.entry(agatCodes(entry.name), entry.type, {40, 0}, 1);
        } else {
            builder.textFile(agatCodes(entry.name), agatCodes(entry.text), entry.type);
        }
    }
    return builder.build();
}

// Volume `part` of an image in memory; the image holds two volumes when `second` is given.
struct OpenImage {
    explicit OpenImage(const std::vector<Stored>& first,
                       const std::vector<Stored>* second = nullptr)
        : bytes(volumeOf(first)) {
        // The second volume is laid directly behind the first, with nothing between them, so part
        // 2 starts at the byte where the first volume's image ends.
        if (second) {
            const Bytes more = volumeOf(*second);
            bytes.insert(bytes.end(), more.begin(), more.end());
        }
    }

    // `part` counts from 1. Each call makes a device and a disk image of its own, so both volumes
    // of one image can be open at the same time.
    Volume open(unsigned part) {
        VolumeOpening how;
        how.part = part;
        OpenedVolume opened =
            openVolume(DiskImage(std::make_unique<MemorySectorDevice>(bytes)), how);
        EXPECT_TRUE(opened.volume) << openingProblem(opened);
        return std::move(*opened.volume);
    }

    Bytes bytes;
};

std::string nameOf(const StoredFile& file) {
    return agatToCp866(file.name);
}

// Every text read, as "folder/ | skipped NAME (apart N) | FILE=TEXT | FILE!fault".
std::string described(const AllTexts& all) {
    // The folder is empty for the first volume, so its description starts with a bare "/"; the
    // second volume's starts with "part2/".
    std::string said = all.folder + "/";
    for (const SkippedText& skipped : all.skipped) {
        said += " | skipped " + nameOf(skipped.file);
        // The count is shown only for parts in unequal numbers, whose entries are also written one
        // by one. A text skipped for a gap shows its name alone: "skipped GAP".
        if (skipped.file.unequalParts)
            said += " (apart " + std::to_string(skipped.entriesApart) + ")";
    }
    // One object has to serve the whole loop, because it remembers the names it has given out: the
    // first NOTE stays NOTE and the next becomes NOTE~2. A new object for each file would give
    // NOTE twice.
    FileNamesInFolder names(HostEncoding::utf8());  // as agat get names them
    for (const OutputFile& file : all.files) {
        said += " | " + names.of(file.file.name);
        // A fault takes the place of the content, so a text that failed cannot be mistaken for an
        // empty one, which would end in "=".
        said += file.read.fault ? "!fault" : "=" + file.read.content;
    }
    return said;
}

struct AllTextsCase {
    const char* what;
    std::vector<Stored> entries;
    bool raw;
    std::string found;
};

// Safe names are made before unique ones: "A?" becomes "A_", so the real "A_" after it has to
// become "A_~2". With two NOTE0 and one NOTE1 there is no telling which text the later part
// belongs to, so the three entries come out as files of their own. GAP0 and GAP2 without a GAP1
// give no file at all.
TEST(ReadAllTexts, GivesEveryTextWithTheNameItGetsAsAFileAndWhatItLeftOut) {
    const AllTextsCase cases[] = {
        {"texts in catalog order",
         {{"LETTER", "DEAR"}, {"POEM", "ROSES"}},
         false,
         "/ | LETTER=DEAR | POEM=ROSES"},
        {"names Windows refuses made safe",
         {{"A/B", "ONE"}, {"CON", "TWO"}, {"END.", "THREE"}},
         false,
         "/ | A_B=ONE | CON_=TWO | END_=THREE"},
        {"texts that share a name made unique",
         {{"NOTE", "FIRST"}, {"NOTE", "SECOND"}},
         false,
         "/ | NOTE=FIRST | NOTE~2=SECOND"},
        {"a safe name that meets another made unique",
         {{"A?", "ONE"}, {"A_", "TWO"}},
         false,
         "/ | A_=ONE | A_~2=TWO"},
        {"a split text joined",
         {{"LONG0", "HEAD "}, {"LONG1", "TAIL"}},
         false,
         "/ | LONG=HEAD TAIL"},
        {"parts in unequal numbers written entry by entry",
         {{"NOTE0", "A"}, {"NOTE0", "B"}, {"NOTE1", "C"}, {"POEM", "ROSES"}},
         false,
         "/ | skipped NOTE (apart 3) | NOTE0=A | NOTE0~2=B | NOTE1=C | POEM=ROSES"},
        {"parts with a gap skipped and named",
         {{"GAP0", "A"}, {"GAP2", "C"}, {"POEM", "ROSES"}},
         false,
         "/ | skipped GAP | POEM=ROSES"},
        {"a file of another type left out",
         {{"LETTER", "DEAR"}, {"CODE", "XY", 0x04}},
         false,
         "/ | LETTER=DEAR"},
        {"a file of another type among every file when raw",
         {{"CODE", "XY", 0x04}},
         true,
         "/ | CODE="},
        {"a text whose reading meets a fault given as a fault, the next still read",
         {{"BAD", "", 0x00, true}, {"POEM", "ROSES"}},
         false,
         "/ | BAD!fault | POEM=ROSES"},
    };
    for (const AllTextsCase& c : cases) {
        OpenImage image(c.entries);
        Volume volume = image.open(1);
        // The last field chooses the line ends: false gives "\n", true gives "\r\n", as the
        // ReadFile test shows.
        const OutputForm form{c.raw, TextEncoding::utf8, false};
        const AllTexts all = readAllTexts(volume, 1, form);
        if (c.raw) {
            // Raw bytes run to the sector's end: only their start is the text.
            ASSERT_EQ(all.files.size(), 1u) << c.what;
            // Raw content stays in Agat codes: X and Y are 0x58 and 0x59 in ASCII, and with bit 7
            // set they are 0xD8 and 0xD9.
            EXPECT_EQ(all.files[0].read.content.substr(0, 2), "\xD8\xD9") << c.what;
            // Two characters still occupy one whole data sector, and raw reading gives all 256
            // bytes of it.
            EXPECT_EQ(all.files[0].read.content.size(), 256u) << c.what;
            EXPECT_EQ(agatToCp866(all.files[0].file.name), "CODE") << c.what;
            continue;
        }
        EXPECT_EQ(described(all), c.found) << c.what;
    }
}

// LETTER stands in both volumes and is LETTER in both results, without a "~2": names need to be
// unique only within a folder, and the folder keeps the two apart. The number given to
// readAllTexts chooses that folder, so it must match the part that was opened.
TEST(ReadAllTexts, TheSecondVolumesTextsGoToAFolderOfTheirOwnAndNameApartFromTheFirsts) {
    const std::vector<Stored> first = {{"LETTER", "ONE"}};
    const std::vector<Stored> second = {{"LETTER", "TWO"}, {"POEM", "ROSES"}};
    OpenImage image(first, &second);
    Volume one = image.open(1);
    Volume two = image.open(2);
    EXPECT_EQ(described(readAllTexts(one, 1, {})), "/ | LETTER=ONE");
    EXPECT_EQ(described(readAllTexts(two, 2, {})), "part2/ | LETTER=TWO | POEM=ROSES");
}

TEST(ReadAllTexts, SkippedTextsCarryTheirEntries) {
    OpenImage image(std::vector<Stored>{
        {"NOTE0", "A"}, {"NOTE0", "B"}, {"NOTE1", "C"}, {"GAP0", "A"}, {"GAP2", "C"}});
    Volume volume = image.open(1);
    const AllTexts all = readAllTexts(volume, 1, {});
    ASSERT_EQ(all.skipped.size(), 2u);
    EXPECT_EQ(all.skipped[0].file.entries.size(), 3u);
    EXPECT_EQ(all.skipped[1].file.problem, "GAP1 is missing: the parts have a gap");
    // Nothing of GAP is written entry by entry, so the count is 0 although the skipped file still
    // carries its entries.
    EXPECT_EQ(all.skipped[1].entriesApart, 0u);
}

// The carriage return that ends a line in the Agat text becomes the line end of the form asked,
// here "\n" by default and "\r\n" with the last field set.
TEST(ReadFile, GivesTheTextInTheFormAsked) {
    OpenImage image(std::vector<Stored>{{"LETTER", "DEAR\rSIR"}});
    Volume volume = image.open(1);
    const StoredFile file = volume.texts().at(0);
    EXPECT_EQ(readFile(volume, file, {}).content, "DEAR\nSIR");
    EXPECT_EQ(readFile(volume, file, {false, TextEncoding::cp866, true}).content, "DEAR\r\nSIR");
    EXPECT_FALSE(readFile(volume, file, {}).fault);
}

TEST(ReadFile, AFaultIsGivenAsAValueWithNoContent) {
    OpenImage image(std::vector<Stored>{{"BAD", "", 0x00, true}});
    Volume volume = image.open(1);
    const FileRead read = readFile(volume, groupFiles(volume.entries()).at(0), {});
    // An ASSERT, not an EXPECT, since the fault is dereferenced below and must be there.
    ASSERT_TRUE(read.fault);
    EXPECT_EQ(read.content, "");
    EXPECT_FALSE(read.fault->detail.empty());
}

// What a catalog number found: the file's name, or the refusal's kind and values.
std::string numbered(const Lookup& lookup) {
    // A lookup holds either a file or the reasons for refusing one. If both lists were empty,
    // at(0) would throw and fail the test.
    if (!lookup.files.empty()) return nameOf(lookup.files.front());
    const LookupProblem& problem = lookup.problems.at(0);
    if (problem.kind == LookupRefusal::noSuchNumber)
        return "!none " + std::to_string(problem.entry);
    if (problem.kind == LookupRefusal::unreadable) return "!unreadable " + problem.cp866Name;
    return "!other";
}

// The index counts files from 0, not catalog entries: four entries make three files here, as GAP0
// and GAP2 group into one GAP. Index 3 therefore finds nothing, and the refusal names it as the
// user counts, 4. A number also reaches the second of two texts that share a name.
TEST(FileNumbered, NamesTheFileOfACatalogNumberOrWhyItCannotBeRead) {
    OpenImage image(
        std::vector<Stored>{{"NOTE", "FIRST"}, {"NOTE", "SECOND"}, {"GAP0", "A"}, {"GAP2", "C"}});
    Volume volume = image.open(1);
    EXPECT_EQ(numbered(fileNumbered(volume, 0)), "NOTE");
    EXPECT_EQ(readFile(volume, fileNumbered(volume, 1).files.at(0), {}).content, "SECOND");
    EXPECT_EQ(numbered(fileNumbered(volume, 2)), "!unreadable GAP");
    EXPECT_EQ(numbered(fileNumbered(volume, 3)), "!none 4");
}

// Shared names are reported but leave the volume sound. The shortness is the caller's own text,
// and a text there is enough to make the check unsound even with no damage found.
TEST(CheckVolume, GivesTheFindingsWithAShortVolumeFirstAndTheSharedNamesApart) {
    OpenImage image(std::vector<Stored>{{"NOTE", "FIRST"}, {"NOTE", "SECOND"}, {"POEM", "ROSES"}});
    Volume volume = image.open(1);
    const VolumeCheck sound = checkVolume(volume, "");
    EXPECT_TRUE(sound.sound());
    EXPECT_TRUE(sound.damage.empty());
    ASSERT_EQ(sound.sharedNames.size(), 1u);
    EXPECT_EQ(sound.sharedNames[0].cp866Name, "NOTE");
    EXPECT_EQ(sound.sharedNames[0].texts, 2u);
    const VolumeCheck cutShort = checkVolume(volume, "the image ends early");
    EXPECT_FALSE(cutShort.sound());
    EXPECT_EQ(cutShort.shortness, "the image ends early");
    EXPECT_TRUE(cutShort.damage.empty());
}

// What a check found, one finding a line: its kind's number and what names it.
std::string describedDamage(const VolumeCheck& check) {
    // Fields a finding leaves empty still leave their spaces, so the expected strings have runs of
    // blanks. "5  (0,0)  GAP1 GAP0 0" is kind 5, no owner, the default address, no first owner,
    // the name, its part 0 and no entries.
    std::string said;
    for (const Damage& damage : check.damage) {
        said += std::to_string(int(damage.kind)) + " " + damage.owner + " (" +
                std::to_string(damage.address.track) + "," + std::to_string(damage.address.sector) +
                ") " + damage.firstOwner + " " + damage.cp866Name + " " + damage.partZero + " " +
                std::to_string(damage.entries.size()) + "\n";
    }
    return said;
}

struct DamageCase {
    const char* what;
    std::vector<Stored> entries;
    std::string found;
};

TEST(CheckVolume, GivesEachFindingAsItsKindAndWhatItNames) {
    // The kinds as numbered: offVolume 1, partWithoutPartZero 5.
    const std::string fullPart(80 * 256 - 1, 'A');  // 80 data sectors
    // A part that fills its 80 sectors is one a store goes on from, so a full GAP1 before GAP2
    // proves that a part 0 is gone, and both parts are reported. A short GAP1 may be a text whose
    // own name ends in a digit, so it gives no finding.
    const DamageCase cases[] = {
        {"a list off the volume", {{"BAD", "", 0x00, true}}, "1 the list of BAD (40,0)    0\n"},
        {"a name that ends in a digit is a text of its own", {{"GAP1", "A"}}, ""},
        {"parts 1 and 2 of a store whose part 0 is gone",
         {{"GAP1", fullPart}, {"GAP2", "B"}},
         "5  (0,0)  GAP1 GAP0 0\n5  (0,0)  GAP2 GAP0 0\n"},
        {"a short part 1 before part 2 proves nothing", {{"GAP1", "A"}, {"GAP2", "B"}}, ""},
        {"parts in unequal numbers are no damage",
         {{"NOTE0", "A"}, {"NOTE0", "B"}, {"NOTE1", "C"}},
         ""},
        {"texts that share a name are no damage", {{"NOTE", "A"}, {"NOTE", "B"}}, ""},
    };
    for (const DamageCase& c : cases) {
        OpenImage image(c.entries);
        Volume volume = image.open(1);
        EXPECT_EQ(describedDamage(checkVolume(volume, "")), c.found) << c.what;
    }
}

TEST(DamageFindingText, SaysEachKindInTheWordsEveryFrontEndShows) {
    const std::vector<ListedEntry> parts = {
        {agatCodes("NOTE0"), 0x00, 1, {1, 15}, {}},
        {agatCodes("NOTE1"), 0x00, 2, {1, 14}, {}},
    };
    // Each case fills the fields of Damage in order and leaves the rest at their defaults. For a
    // loop the owner already holds the whole sentence. For usedTwice the words turn the order
    // round: firstOwner, LETTER, is named before the owner, POEM.
    const struct {
        Damage damage;
        const char* said;
    } cases[] = {
        {{DamageKind::loop, "the catalog chain returns to (17,15)"},
         "the catalog chain returns to (17,15)"},
        {{DamageKind::offVolume, "the list of BAD", {40, 0}},
         "the list of BAD: (40,0) is off the volume"},
        {{DamageKind::pastImageEnd, "POEM", {30, 2}}, "POEM: (30,2) is past the end of the image"},
        {{DamageKind::usedTwice, "POEM", {5, 3}, "LETTER"}, "(5,3) is used by LETTER and by POEM"},
        {{DamageKind::usedButFree, "the catalog", {17, 15}},
         "the catalog: (17,15) is in use but free in the map"},
        {{DamageKind::partWithoutPartZero, "", {}, "", "GAP1", "GAP0"},
         "GAP1: a part without its part 0 (GAP0)"},
        {{DamageKind::unusedInUse, "", {1, 6}}, "(1,6) is in use in the map, but nothing uses it"},
    };
    for (const auto& c : cases) EXPECT_EQ(damageFindingText(c.damage), c.said);
}

// Both kinds of slash end a folder, and only the last extension goes: old.copy.dsk gives old.copy.
// A dot that starts the name begins no extension, so .dsk stays whole, and a path with no file
// name gives "_" rather than an empty stem.
TEST(ImageStem, IsTheImageFilesNameWithoutFoldersAndItsLastExtension) {
    const struct {
        const char* path;
        const char* stem;
    } cases[] = {
        {"demo.dsk", "demo"},
        {"disks/demo.dsk", "demo"},
        {"c:\\disks\\GAME.DSK", "GAME"},
        {"old.copy.dsk", "old.copy"},
        {".dsk", ".dsk"},
        {"plain", "plain"},
        {"disks/", "_"},
    };
    for (const auto& c : cases) EXPECT_EQ(imageStem(c.path), c.stem) << c.path;
}

// The flag decides, not the number: part 1 is named when the image holds two volumes and left out
// when it holds one.
TEST(VolumeSubject, NamesThePartOnlyWhenTheImageHoldsTwo) {
    EXPECT_EQ(volumeSubject("demo.dsk", 1, false), "demo.dsk");
    EXPECT_EQ(volumeSubject("two.dsk", 1, true), "two.dsk part 1");
    EXPECT_EQ(volumeSubject("two.dsk", 2, true), "two.dsk part 2");
}

}  // namespace

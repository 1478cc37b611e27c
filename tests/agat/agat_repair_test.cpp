// What an interrupted writer can leave on a volume, through the real programs: check says
// it, repair returns the map to what the volume names, and check then says nothing; and the
// texts of one name the importer makes on purpose, which check notes and counts as no damage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_compare.h"
#include "image_offsets.h"
#include "program_runners.h"
#include "temp_dir.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A.TXT0 as the importer stores a 300-byte text: list (1,15), data (1,14) and (1,13); the map
// damaged to call (1,14) free and to hold (5,3) in use, which nothing names.
Bytes volumeWithADamagedMap() {
    VolumeBuilder builder;
    builder.textFile(agatCodes("A.TXT0"), agatCodes(std::string(300, 'A')));
    Bytes image = builder.build();
    image[freeMapByte({1, 14})] |= 0x40;         // track 1, sector 14 free
    image[freeMapByte({5, 3})] &= ~0x08 & 0xFF;  // track 5, sector 3 in use
    return image;
}

// The catalog chain's second sector, (17,14), leads back to its first.
Bytes volumeWithALoopingCatalog() {
    Bytes image = volumeWithADamagedMap();
    image[imageByte({17, 14}, CATALOG_NEXT_TRACK)] = 17;
    image[imageByte({17, 14}, CATALOG_NEXT_SECTOR)] = 15;
    return image;
}

const char* const REPAIRS =
    "(1,14) marked in use: A.TXT0 uses it\n"
    "(5,3) freed: nothing uses it\n";

TEST(AgatRepair, MendsTheMapSoThatCheckFindsNothing) {
    TempDir dir;
    const std::string image = dir.write("disk.dsk", volumeWithADamagedMap());
    const ProcessResult before = agat({"check", image});
    EXPECT_EQ(before.output,
              image + ": A.TXT0: (1,14) is in use but free in the map\n" + image +
                  ": (5,3) is in use in the map, but nothing uses it (agat repair frees it)\n");
    EXPECT_EQ(before.exitStatus, 1);
    const ProcessResult repair = agat({"repair", image});
    EXPECT_EQ(repair.output, REPAIRS);
    EXPECT_EQ(repair.error, "");
    EXPECT_EQ(repair.exitStatus, 0);
    const ProcessResult after = agat({"check", image});
    EXPECT_EQ(after.output, "");
    EXPECT_EQ(after.exitStatus, 0);
    EXPECT_EQ(agat({"cat", image, "A.TXT"}).output, std::string(300, 'A'));
    EXPECT_EQ(agat({"ls", image}).output, "title: \nT     2  A.TXT0\nfree: 525\n");
    const ProcessResult again = agat({"repair", image});
    EXPECT_EQ(again.output, "");
    EXPECT_EQ(again.exitStatus, 0);
}

TEST(AgatRepair, ADryRunSaysTheSameAndWritesNothing) {
    TempDir dir;
    const Bytes damaged = volumeWithADamagedMap();
    const std::string image = dir.write("disk.dsk", damaged);
    const ProcessResult dry = agat({"repair", "--dry-run", image});
    EXPECT_EQ(dry.output, REPAIRS);
    EXPECT_EQ(dry.error, "");
    EXPECT_EQ(dry.exitStatus, 0);
    EXPECT_TRUE(sameImage(damaged, readFileBytes(image)));
}

// Where the scan cannot know every sector a file names, repair marks what it knows to be used
// and frees nothing, saying why; a dry run says the same and writes nothing.
TEST(AgatRepair, FreesNothingWhereFilesMayUseSectorsTheScanCannotSee) {
    const auto nineTexts = [] {
        VolumeBuilder builder;
        for (int i = 1; i <= 9; ++i) builder.textFile(agatCodes("T" + std::to_string(i)), {0xC1});
        return builder.build();
    };
    Bytes cut = nineTexts();  // the chain ends at (17,15), T8 and T9 in (17,14)
    cut[imageByte({17, 15}, CATALOG_NEXT_TRACK)] = 0;
    cut[freeMapByte({5, 3})] &= ~0x08 & 0xFF;
    Bytes brokenList = volumeWithADamagedMap();  // A.TXT0's list links off the volume
    brokenList[imageByte({1, 15}, TS_LIST_NEXT_TRACK)] = 0x40;
    const struct {
        const char* what;
        Bytes image;
        std::string marked;  // standard output
        std::string why;     // after "agat: IMAGE: "
    } cases[] = {
        {"a looping catalog", volumeWithALoopingCatalog(), "(1,14) marked in use: A.TXT0 uses it\n",
         "nothing was freed: the catalog is damaged (agat check tells what)"},
        {"a chain cut short", cut, "",
         "nothing was freed: the catalog is damaged (agat check tells what) and no longer "
         "reaches T8, T9"},
        {"a list chain off the volume", brokenList, "(1,14) marked in use: A.TXT0 uses it\n",
         "nothing was freed: the lists of A.TXT0 break off (agat check tells where)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string image = dir.write("disk.dsk", c.image);
        const ProcessResult dry = agat({"repair", "--dry-run", image});
        EXPECT_EQ(dry.output, c.marked);
        EXPECT_EQ(dry.error, "agat: " + image + ": " + c.why + "\n");
        EXPECT_EQ(dry.exitStatus, 1);
        EXPECT_TRUE(sameImage(c.image, readFileBytes(image)));
        const ProcessResult repair = agat({"repair", image});
        EXPECT_EQ(repair.output, c.marked);
        EXPECT_EQ(repair.error, "agat: " + image + ": " + c.why + "\n");
        EXPECT_EQ(repair.exitStatus, 1);
        const Bytes after = readFileBytes(image);
        EXPECT_EQ(after[freeMapByte({5, 3})] & 0x08, 0) << "(5,3) is not freed";
        EXPECT_EQ(after[freeMapByte({1, 14})] & 0x40, 0) << "(1,14) is in use";
    }
}

// B's entry zeroed to never used ends the catalog before C: ls lists A alone, yet C's file is
// still there. check names it, a put takes none of its sectors, and repair --revive lists it
// again, B's list and data then freed as nothing names them.
TEST(AgatRepair, ReviveListsAgainTheEntriesPastAZeroedOne) {
    VolumeBuilder builder;
    for (const char* name : {"A", "B", "C"}) builder.textFile(agatCodes(name), agatCodes(name));
    Bytes image = builder.build();
    image[catalogEntryByte(15, 1, ENTRY_TS_LIST_TRACK)] = 0;
    TempDir dir;
    const std::string path = dir.write("disk.dsk", image);
    EXPECT_EQ(agat({"ls", path}).output, "title: \nT     1  A\nfree: 522\n");
    const ProcessResult check = agat({"check", path});
    EXPECT_EQ(check.output,
              path +
                  ": C: an entry in (17,15) past the catalog's end (an entry never used), "
                  "which no reader reaches (agat repair --revive lists it again)\n" +
                  path +
                  ": 2 sectors are in use in the map but nothing uses them: (1,12) "
                  "(1,13) (agat repair frees them)\n");
    // No entry before the zeroed one is free, and one past it would bring C back as the
    // catalog's over whatever the put gave its sectors to: the catalog is full.
    const std::string note = dir.write("note.txt", Bytes(1000, 'N'));
    const ProcessResult full = agat({"put", path, note});
    EXPECT_EQ(full.error, "agat: " + path +
                              ": NOTE.TXT: needs 1 catalog entry, the catalog has 0 free; nothing "
                              "was stored\n");
    EXPECT_EQ(full.exitStatus, 1);
    const ProcessResult dry = agat({"repair", "--revive", "--dry-run", path});
    EXPECT_EQ(dry.output,
              "C: listed again\n(1,12) freed: nothing uses it\n"
              "(1,13) freed: nothing uses it\n");
    const ProcessResult revive = agat({"repair", "--revive", path});
    EXPECT_EQ(revive.output, dry.output);
    EXPECT_EQ(revive.exitStatus, 0);
    ASSERT_EQ(agat({"put", path, note}).exitStatus, 0);
    EXPECT_EQ(agat({"ls", path}).output,
              "title: \nT     1  A\nT     4  NOTE.TXT0\nT     1  C\nfree: 519\n");
    EXPECT_EQ(agat({"cat", path, "C"}).output, "C");
    EXPECT_EQ(agat({"check", path}).output, "");
}

// A map that calls the boot track free: a list placed there would read as an entry never
// used and end the catalog at the new file. check says so, a put takes none of it, and
// repair marks the track in use.
TEST(AgatRepair, TheBootTrackIsNeverHandedOutAndRepairMarksItInUse) {
    TempDir dir;
    const std::string image = dir.file("t.dsk");
    ASSERT_EQ(agat({"new", image}).exitStatus, 0);
    const auto text = [&](const char* name, char letter) {
        return dir.write(name, Bytes{std::uint8_t(letter), '\n'});
    };
    const std::string a = text("a.txt", 'a'), b = text("b.txt", 'b'), c = text("c.txt", 'c'),
                      d = text("d.txt", 'd');
    ASSERT_EQ(agat({"put", image, a, b, c}).exitStatus, 0);
    ASSERT_EQ(agat({"rm", image, "A.TXT"}).exitStatus, 0);
    Bytes damaged = readFileBytes(image);
    damaged[vtocByte(VTOC_FREE_MAP)] = 0xFF;
    damaged[vtocByte(VTOC_FREE_MAP + 1)] = 0xFF;
    writeBytesToFile(image, damaged);
    const ProcessResult check = agat({"check", image});
    EXPECT_EQ(check.output, image +
                                ": the boot track: 16 sectors are in use but free in the map: "
                                "(0,0) (0,1) (0,2) ...\n");
    EXPECT_EQ(check.exitStatus, 1);
    ASSERT_EQ(agat({"put", image, d}).exitStatus, 0);
    EXPECT_EQ(agat({"ls", image}).output,
              "title: \nT     1  D.TXT0\nT     1  B.TXT0\nT     1  C.TXT0\nfree: 522\n");
    const ProcessResult repair = agat({"repair", image});
    EXPECT_EQ(repair.output.substr(0, 43), "(0,0) marked in use: the boot track uses it");
    EXPECT_EQ(repair.exitStatus, 0);
    EXPECT_EQ(agat({"check", image}).output, "");
    EXPECT_EQ(agat({"cat", image, "B.TXT", "C.TXT", "D.TXT"}).output, "b\nc\nd\n");
}

// Later parts whose part 0 is gone, as a put cut short before its last write or an rm cut
// short after its first leaves them, and a full part whose next part is gone, as a rename
// cut short leaves it: check names each, and repair, which never touches an entry, leaves
// them for rm. A name that ends in a digit is an ordinary one on the Agat, so check says
// nothing of it unless the volume proves it a part: full parts of 80 sectors before it.
TEST(AgatCheck, FindsPartsOnlyWhereTheVolumeProvesThem) {
    const Bytes full(80 * 256, 0xC1);  // 80 sectors, no end of text
    const struct {
        std::vector<std::pair<const char*, bool>> texts;  // name, full part
        std::string findings;                             // after "IMAGE: "
    } cases[] = {
        {{{"NOTE.TXT1", false}}, ""},
        {{{"K3", false}, {"TOM2", false}, {"L122", false}}, ""},
        {{{"NOTE.TXT1", false}, {"NOTE.TXT2", false}}, ""},
        {{{"NOTE.TXT1", true}, {"NOTE.TXT2", false}},
         "NOTE.TXT1: a part without its part 0 (NOTE.TXT0)\n"
         "NOTE.TXT2: a part without its part 0 (NOTE.TXT0)\n"},
        {{{"LOG0", true}},
         "LOG0: a full part that does not end its text, without the part after it (LOG1)\n"},
        {{{"LOG0", true}, {"LOG1", false}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.front().first);
        VolumeBuilder builder;
        for (const auto& [name, isFull] : c.texts) {
            if (isFull) {
                builder.file(agatCodes(name), 0x00, full);
            } else {
                builder.textFile(agatCodes(name), agatCodes("HI"));
            }
        }
        TempDir dir;
        const Bytes built = builder.build();
        const std::string image = dir.write("disk.dsk", built);
        std::string expected;
        for (std::size_t at = 0; at < c.findings.size();) {
            const std::size_t end = c.findings.find('\n', at) + 1;
            expected += image + ": " + c.findings.substr(at, end - at);
            at = end;
        }
        const ProcessResult check = agat({"check", image});
        EXPECT_EQ(check.output, expected);
        EXPECT_EQ(check.error, "");
        EXPECT_EQ(check.exitStatus, c.findings.empty() ? 0 : 1);
        const ProcessResult repair = agat({"repair", image});
        EXPECT_EQ(repair.output, "");
        EXPECT_EQ(repair.exitStatus, 0);
        EXPECT_TRUE(sameImage(built, readFileBytes(image)));
    }
}

// The importer looks up no names: one note.txt from two folders is two NOTE.TXT0, each
// whole. check notes the pair with the command that removes either, and finds no damage.
TEST(AgatCheck, NotesTwoTextsOfOneNameWithTheRmThatRemovesEither) {
    TempDir dir;
    const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
    ASSERT_TRUE(importNoteFromTwoFolders(dir, image));
    const ProcessResult check = agat({"check", image});
    EXPECT_EQ(check.output, image + ": note: NOTE.TXT names 2 texts; agat rm --entry 1 " + image +
                                " NOTE.TXT or --entry 2 removes one\n");
    EXPECT_EQ(check.error, "");
    EXPECT_EQ(check.exitStatus, 0);
    // The command as noted works, and leaves the other text.
    const ProcessResult rm = agat({"rm", "--entry", "1", image, "NOTE.TXT"});
    EXPECT_EQ(rm.error, "");
    EXPECT_EQ(rm.exitStatus, 0);
    EXPECT_EQ(agat({"cat", image, "note.txt"}).output, "second\n");
    const ProcessResult after = agat({"check", image});
    EXPECT_EQ(after.output, "");
    EXPECT_EQ(after.exitStatus, 0);
}

// note.txt of one part imported, then one of two parts from another folder: NOTE.TXT0 twice
// and NOTE.TXT1 once, no text joined from them, yet each entry whole, as the importer means
// it. check notes it with status 0 and the rm that takes one NOTE.TXT0 away, which works.
TEST(AgatCheck, NotesPartsInUnequalNumbersWithTheRmThatJoinsTheRest) {
    TempDir dir;
    const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
    makeFolder(dir.file("a"));
    makeFolder(dir.file("b"));
    const std::string shortNote = dir.write("a/note.txt", Bytes{'o', 'n', 'e'});
    const std::string longNote = dir.write("b/note.txt", Bytes(81 * 256, 'L'));
    ASSERT_EQ(tirmaxol({image, shortNote}).exitStatus, 0);
    ASSERT_EQ(tirmaxol({image, longNote}).exitStatus, 0);
    const ProcessResult check = agat({"check", image});
    EXPECT_EQ(check.output, image +
                                ": note: NOTE.TXT: its parts come in unequal numbers, so no text "
                                "is joined from them: NOTE.TXT0 (1 sector), NOTE.TXT0 (80 "
                                "sectors), NOTE.TXT1 (2 sectors); agat rm --entry 1 " +
                                image + " NOTE.TXT0 or --entry 2 removes one NOTE.TXT0\n");
    EXPECT_EQ(check.exitStatus, 0);
    const ProcessResult rm = agat({"rm", "--entry", "1", image, "NOTE.TXT0"});
    EXPECT_EQ(rm.error, "");
    EXPECT_EQ(rm.exitStatus, 0);
    EXPECT_EQ(agat({"cat", image, "NOTE.TXT"}).output, std::string(81 * 256, 'L'));
    EXPECT_EQ(agat({"check", image}).output, "");
}

// In the second volume of an image, the command names the part; three texts are three
// choices.
TEST(AgatCheck, NotesThreeTextsOfOneNameInTheSecondVolume) {
    VolumeBuilder first;
    VolumeBuilder second;
    for (const char* text : {"ONE", "TWO", "THREE"}) {
        second.textFile(agatCodes("NOTE0"), agatCodes(text));
    }
    Bytes image = first.build();
    const Bytes part2 = second.build();
    image.insert(image.end(), part2.begin(), part2.end());
    TempDir dir;
    const std::string path = dir.write("two.dsk", image);
    const ProcessResult check = agat({"check", path});
    EXPECT_EQ(check.output, path +
                                " part 2: note: NOTE names 3 texts; agat rm --part 2 --entry 1 " +
                                path + " NOTE, --entry 2 or --entry 3 removes one\n");
    EXPECT_EQ(check.exitStatus, 0);
    const ProcessResult rm = agat({"rm", "--part", "2", "--entry", "2", path, "NOTE"});
    EXPECT_EQ(rm.error, "");
    EXPECT_EQ(rm.exitStatus, 0);
    EXPECT_EQ(agat({"check", path}).output,
              path + " part 2: note: NOTE names 2 texts; agat rm --part 2 --entry 1 " + path +
                  " NOTE or --entry 2 removes one\n");
}

TEST(AgatRepair, TakesOneImage) {
    const ProcessResult none = agat({"repair"});
    EXPECT_EQ(none.error, "agat: repair needs one image\nTry 'agat repair --help'.\n");
    EXPECT_EQ(none.exitStatus, 2);
}

}  // namespace

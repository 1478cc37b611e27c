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

TEST(AgatRepair, RefusesAVolumeWhoseCatalogCannotBeWalked) {
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"--dry-run"}}) {
        SCOPED_TRACE(options.empty() ? "repair" : "repair --dry-run");
        TempDir dir;
        const Bytes damaged = volumeWithALoopingCatalog();
        const std::string image = dir.write("disk.dsk", damaged);
        std::vector<std::string> arguments{"repair", image};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ProcessResult refused = agat(arguments);
        EXPECT_EQ(refused.output, "");
        EXPECT_EQ(refused.error, "agat: " + image +
                                     ": the catalog is damaged (agat check tells what); nothing "
                                     "was written\n");
        EXPECT_EQ(refused.exitStatus, 1);
        EXPECT_TRUE(sameImage(damaged, readFileBytes(image)));
    }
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
// short after its first leaves them: check names each, and repair, which never touches an
// entry, leaves them for rm.
TEST(AgatCheck, FindsPartsWithoutTheirPartZero) {
    const struct {
        std::vector<const char*> texts;
        std::string findings;  // after "IMAGE: "
    } cases[] = {
        {{"NOTE.TXT1"}, "NOTE.TXT1: a part without its part 0 (NOTE.TXT0)\n"},
        {{"NOTE.TXT2", "NOTE.TXT1"},
         "NOTE.TXT2: a part without its part 0 (NOTE.TXT0)\n"
         "NOTE.TXT1: a part without its part 0 (NOTE.TXT0)\n"},
        {{"NOTE.TXT", "NOTE.TXT1"}, "NOTE.TXT1: a part without its part 0 (NOTE.TXT0)\n"},
        {{"NOTE.TXT1", "NOTE.TXT0"}, ""},
        {{"NOTE.TXT0", "LOG1"}, "LOG1: a part without its part 0 (LOG0)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.front());
        VolumeBuilder builder;
        for (const char* name : c.texts) builder.textFile(agatCodes(name), agatCodes("HI"));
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

// Writers that trust nothing they read, through the real programs: a damaged map, a locked or
// duplicated name under --replace, a catalog with too few entries, a damaged catalog.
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

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A.TXT0 as the importer stores a 300-byte text: list (1,15), data (1,14) and (1,13); and the
// map damaged to call (1,14) free.
Bytes volumeWithAFreeDataSector() {
    // Sector 14 is bit 6 of its map byte (14 - 8), hence 0x40, and a set bit means free. The OR
    // adds that one false claim and leaves the neighbouring sectors' bits as built, while the
    // text's own list still names (1,14).
    VolumeBuilder builder;
    builder.textFile(agatCodes("A.TXT0"), agatCodes(std::string(300, 'A')));
    Bytes image = builder.build();
    image[freeMapByte({1, 14})] |= 0x40;  // track 1, sector 14
    return image;
}

TEST(TrustingNothing, ADamagedMapMakesNoWriterOverwriteALiveFile) {
    const std::string a(300, 'A');
    for (const char* writer : {"agat put", "Tirmaxol"}) {
        SCOPED_TRACE(writer);
        // Each writer gets a fresh directory and image, so what the first one stored cannot affect
        // the second.
        TempDir dir;
        const std::string image = dir.write("disk.dsk", volumeWithAFreeDataSector());
        EXPECT_EQ(agat({"check", image}).output,
                  image + ": A.TXT0: (1,14) is in use but free in the map\n");
        // 600 bytes need three 256-byte data sectors besides the list, so the writer must search
        // the map for several free sectors.
        const std::string b = dir.write("B.TXT", bytesOf(std::string(600, 'B')));
        const ProcessResult stored =
            std::string(writer) == "Tirmaxol" ? tirmaxol({image, b}) : agat({"put", image, b});
        EXPECT_EQ(stored.exitStatus, 0) << stored.error;
        // If the writer had taken (1,14), this text would no longer read back as 300 As.
        EXPECT_EQ(agat({"cat", image, "A.TXT"}).output, a);
        EXPECT_EQ(agat({"cat", image, "B.TXT"}).output, std::string(600, 'B'));
        // Still reported, still the only finding: the sector was passed over.
        EXPECT_EQ(agat({"check", image}).output,
                  image + ": A.TXT0: (1,14) is in use but free in the map\n");
    }
}

TEST(TrustingNothing, ReplaceKeepsALockedTextUnlessForced) {
    TempDir dir;
    VolumeBuilder builder;
    // 0x80 stores the entry locked. The host file note.txt still matches NOTE.TXT0, since neither
    // letter case nor the part number 0 counts in the lookup.
    builder.textFile(agatCodes("NOTE.TXT0"), agatCodes("OLD"), 0x80);
    const Bytes before = builder.build();
    const std::string image = dir.write("disk.dsk", before);
    const std::string note = dir.write("note.txt", bytesOf("NEW\n"));
    const ProcessResult refused = agat({"put", "--replace", image, note});
    EXPECT_EQ(refused.error, "agat: " + image + ": NOTE.TXT is locked (--force replaces it)\n");
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_TRUE(sameImage(before, readFileBytes(image)));
    const ProcessResult forced = agat({"put", "--replace", "--force", image, note});
    EXPECT_EQ(forced.error, "");
    EXPECT_EQ(forced.exitStatus, 0);
    EXPECT_EQ(agat({"cat", image, "note.txt"}).output, "NEW\n");
    // A locked entry would show T*, so the replacement is unlocked. The count shows that the old
    // sectors were given back: a one-sector text takes a list and a data sector, 528 - 2 = 526,
    // and a leaked old pair would leave 524.
    EXPECT_EQ(agat({"ls", image}).output, "title: \nT     1  NOTE.TXT0\nfree: 526\n");
}

// The importer looks up no names: one note.txt from two folders is two NOTE.TXT0.
TEST(TrustingNothing, ReplaceRefusesANameOfSeveralTexts) {
    TempDir dir;
    const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
    ASSERT_TRUE(importNoteFromTwoFolders(dir, image));
    // Read after the import, so that the comparison below covers the refused put alone.
    const Bytes before = readFileBytes(image);
    const ProcessResult put =
        agat({"put", "--replace", image, dir.write("note.txt", bytesOf("x"))});
    EXPECT_EQ(put.error, "agat: " + image +
                             ": NOTE.TXT names several texts, so --replace cannot tell which to "
                             "replace (rm --entry K deletes one)\n");
    EXPECT_EQ(put.exitStatus, 1);
    EXPECT_TRUE(sameImage(before, readFileBytes(image)));
    // Deleting one first, as the refusal says, lets the replacement go through.
    ASSERT_EQ(agat({"rm", "--entry", "2", image, "note.txt"}).exitStatus, 0);
    // This reuses the file written for the refused put; with one NOTE.TXT left, there is nothing
    // to choose between.
    EXPECT_EQ(agat({"put", "--replace", image, dir.file("note.txt")}).exitStatus, 0);
    EXPECT_EQ(agat({"cat", image, "note.txt"}).output, "x");
}

TEST(TrustingNothing, APutWithTooFewCatalogEntriesStoresNothing) {
    TempDir dir;
    VolumeBuilder builder;
    // 104 texts fill all but one catalog entry. At two sectors each they take 208 of 528, leaving
    // 320, so the 118 data sectors of the long text would fit and only the entries run short.
    for (int i = 0; i < 104; ++i)
        builder.textFile(agatCodes("F" + std::to_string(i)), agatCodes("X"));
    const Bytes before = builder.build();
    const std::string image = dir.write("disk.dsk", before);
    const ProcessResult put =
        agat({"put", image, dir.write("LONG.TXT", bytesOf(std::string(30000, 'L')))});
    EXPECT_EQ(put.error, "agat: " + image +
                             ": LONG.TXT: needs 2 catalog entries, the catalog has 1 free; nothing "
                             "was stored\n");
    EXPECT_EQ(put.exitStatus, 1);
    EXPECT_TRUE(sameImage(before, readFileBytes(image)));
    // One part would have fitted the free entry, so a put that stored as it went would leave half
    // a text here.
    EXPECT_EQ(agat({"cat", image, "LONG.TXT"}).exitStatus, 1);
}

// The last catalog sector leads back to the first: read as far as it goes, written never.
TEST(TrustingNothing, AVolumeWithADamagedCatalogIsNotWritten) {
    TempDir dir;
    VolumeBuilder builder;
    builder.textFile(agatCodes("HELLO"), agatCodes("HI"));
    Bytes before = builder.build();
    // The link is two bytes, track and sector, and both must change to name (17,15). A walk that
    // did not remember where it had been would then never end.
    before[imageByte({17, 1}, CATALOG_NEXT_TRACK)] = 17;
    before[imageByte({17, 1}, CATALOG_NEXT_SECTOR)] = 15;
    const std::string image = dir.write("disk.dsk", before);
    const std::string text = dir.write("NOTE.TXT", bytesOf("note\n"));
    // HELLO exists and NOTE.TXT is new, so on a sound volume these commands would have work to do,
    // and the refusal can be put down to the catalog.
    const std::vector<std::vector<std::string>> writes = {
        {"put", image, text},     {"rm", image, "HELLO"},     {"mv", image, "HELLO", "BYE"},
        {"lock", image, "HELLO"}, {"unlock", image, "HELLO"},
    };
    for (const std::vector<std::string>& arguments : writes) {
        SCOPED_TRACE(arguments.front());
        const ProcessResult refused = agat(arguments);
        EXPECT_EQ(refused.error, "agat: " + image +
                                     ": the catalog is damaged (agat check tells what); nothing "
                                     "was written\n");
        EXPECT_EQ(refused.exitStatus, 1);
        // Compared after each command, so one image can serve all five and a write shows up under
        // the command that made it.
        EXPECT_TRUE(sameImage(before, readFileBytes(image)));
    }
    const ProcessResult ls = agat({"ls", image});
    EXPECT_EQ(ls.output, "title: \nT     1  HELLO\nfree: 526\n");
    EXPECT_EQ(ls.exitStatus, 0);
    EXPECT_EQ(agat({"check", image}).output, image + ": the catalog chain returns to (17,15)\n");
}

}  // namespace

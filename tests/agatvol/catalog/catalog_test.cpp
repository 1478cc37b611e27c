/*
 * Checks catalog searches, free entry lookup, track/sector lists and the lock mark against images
 * built in memory. A test describes a disk with VolumeBuilder, sometimes patches raw sector bytes,
 * and then makes a Volume from it, which builds the image and reads its table of contents. Patches
 * must therefore come before the Volume is made. The image logs the records it reads, so many
 * tests check not just the answer but how far the walk went.
 */
#include "catalog.h"

#include <gtest/gtest.h>

#include "charset.h"
#include "cp866.h"
#include "image_offsets.h"
#include "memory_image.h"
#include "run_error_of.h"
#include "ts_list.h"
#include "volume_builder.h"
#include "vtoc.h"

namespace {

// Records number the sectors of the disk, 16 to a track, so sector 15 of track 17 is record 287.
// The chain runs downwards from there: 286 is sector 14, 285 sector 13.
constexpr std::uint64_t FIRST_CATALOG_RECORD = 16 * 17 + 15;

// Reading the table of contents is itself logged, so the log is cleared afterwards and the tests
// see only the reads of the catalog and the lists.
struct Volume {
    explicit Volume(const VolumeBuilder& builder) : memory(builder.build()) {
        vtoc = readVtoc(memory.image);
        memory.disk.reads.clear();
    }
    // Gives back the address of the entry's track/sector list. The tests give entries different
    // addresses where they need to tell which of several similar ones was found.
    std::optional<SectorAddress> find(const std::string& name, FileTypeCode type = 0x00) {
        const auto entry = findCatalogEntry(memory.image, vtoc, name, type);
        if (!entry) return std::nullopt;
        return entry->tsList;
    }
    // The search leaves the sector it read last in buffer, where a test can look at the slot's
    // surroundings.
    std::optional<CatalogSlot> freeSlot() {
        return findFreeCatalogSlot(memory.image, vtoc, buffer);
    }

    MemoryImage memory;
    Vtoc vtoc;
    SectorBuffer buffer{};
};

std::vector<std::uint8_t> withBytes(std::vector<std::uint8_t> name,
                                    std::vector<std::uint8_t> more) {
    name.insert(name.end(), more.begin(), more.end());
    return name;
}

TEST(FindCatalogEntry, BlankCatalogStopsAtItsFirstEntry) {
    Volume volume{VolumeBuilder()};
    EXPECT_FALSE(volume.find("HELLO"));
    EXPECT_EQ(volume.memory.disk.reads, (std::vector<std::uint64_t>{FIRST_CATALOG_RECORD}));
}

// Two near misses stand before the real entry: HELLO filled up with 0x00 instead of 0xA0, and
// HELLO with one more letter. Finding (5, 3) shows both were passed over. Typed trailing blanks
// make no difference, as they equal the padding.
TEST(FindCatalogEntry, NameIsPaddedWithAgatBlanksAndMatchedWhole) {
    VolumeBuilder builder;
    std::vector<std::uint8_t> zeros(30, 0xA0);
    std::copy_n(agatCodes("HELLO").begin(), 5, zeros.begin());
    std::fill(zeros.begin() + 5, zeros.end(), 0x00);
    builder.entry(zeros, 0x00, {5, 1}, 1);
    builder.entry(withBytes(agatCodes("HELLO"), {0xC1}), 0x00, {5, 2}, 1);
    builder.entry(agatCodes("HELLO"), 0x00, {5, 3}, 1);
    Volume volume{builder};
    EXPECT_EQ(volume.find("HELLO"), (SectorAddress{5, 3}));
    EXPECT_EQ(volume.find("HELLO  "), (SectorAddress{5, 3}));
    EXPECT_FALSE(volume.find("hello"));
}

// The stored name has 26 letters and 4 digits, exactly 30 characters; the typed one has 36 and is
// cut to the same 30.
TEST(FindCatalogEntry, OnlyTheFirst30TypedCharactersCount) {
    VolumeBuilder builder;
    builder.entry(agatCodes("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"), 0x00, {5, 3}, 1);
    Volume volume{builder};
    EXPECT_EQ(volume.find("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), (SectorAddress{5, 3}));
}

// The type is compared with its lock bit, so a search for 0x00 finds neither the entries of type
// 0x80 nor the one of 0x04. Of the two entries that do match, the earlier one is taken.
TEST(FindCatalogEntry, NameAndWholeTypeByteMustBothMatch) {
    VolumeBuilder builder;
    builder.entry(agatCodes("DATA"), 0x80, {5, 1}, 1);
    builder.entry(agatCodes("DATA"), 0x04, {5, 2}, 1);
    builder.entry(agatCodes("TEXT"), 0x80, {5, 3}, 1);
    builder.entry(agatCodes("DATA"), 0x00, {5, 4}, 1);
    builder.entry(agatCodes("DATA"), 0x00, {5, 5}, 1);
    Volume volume{builder};
    EXPECT_EQ(volume.find("DATA"), (SectorAddress{5, 4}));
    EXPECT_FALSE(volume.find("TEXT"));
}

TEST(FindCatalogEntry, DeletedEntriesAreSkippedAndNeverUsedOnesEndTheSearch) {
    VolumeBuilder builder;
    builder.deletedEntry(agatCodes("GONE"));
    builder.entry(agatCodes("GONE"), 0x00, {6, 6}, 1);
    Volume volume{builder};
    EXPECT_EQ(volume.find("GONE"), (SectorAddress{6, 6}));

    VolumeBuilder ended;
    // A and B take two entries of the first sector, and the third was never used, which is where
    // the search has to stop.
    ended.entry(agatCodes("A"), 0x00, {5, 1}, 1).entry(agatCodes("B"), 0x00, {5, 2}, 1);
    ended.sector({17, 14})[catalogEntryField(0, ENTRY_TS_LIST_TRACK)] =
        5;  // a live LATE in the next sector, past the end mark
    std::copy_n(agatCodes("LATE").begin(), 4,
                ended.sector({17, 14}).begin() + catalogEntryField(0, ENTRY_FILE_NAME));
    // Padded as a stored name is, so LATE would match if the search got that far. Only the end
    // mark keeps it from being found.
    std::fill_n(ended.sector({17, 14}).begin() + catalogEntryField(0, ENTRY_FILE_NAME + 4),
                FILE_NAME_LENGTH - 4, 0xA0);
    Volume stopped{ended};
    EXPECT_FALSE(stopped.find("LATE"));
    EXPECT_EQ(stopped.memory.disk.reads, (std::vector<std::uint64_t>{FIRST_CATALOG_RECORD}));
}

TEST(FindCatalogEntry, SearchGoesOnThroughTheChain) {
    VolumeBuilder builder;
    // A catalog sector holds 7 entries, so these 20 and LAST fill three sectors exactly, with LAST
    // as the final entry of the third.
    for (int i = 0; i < 20; ++i) {
        std::string name = "F";
        name += std::to_string(i);
        builder.entry(agatCodes(name), 0x00, {5, 1}, 1);
    }
    builder.entry(agatCodes("LAST"), 0x00, {9, 9}, 1);
    Volume volume{builder};
    EXPECT_EQ(volume.find("LAST"), (SectorAddress{9, 9}));
    EXPECT_EQ(volume.memory.disk.reads, (std::vector<std::uint64_t>{287, 286, 285}));
}

TEST(FindCatalogEntry, TypedLookAlikeLettersFindTheImportersCyrillicCodes) {
    // The importer stores "текст" with Cyrillic codes; the typed key makes т е к с т
    // Latin look-alikes, so only the second look with the stored form finds it.
    std::vector<std::uint8_t> stored;
    for (char c : cp866FromUtf8("текст")) stored.push_back(pcToAgatChar(std::uint8_t(c)));
    EXPECT_EQ(stored, (std::vector<std::uint8_t>{0x74, 0x65, 0x6B, 0x73, 0x74}));
    VolumeBuilder builder;
    builder.entry(stored, 0x00, {7, 1}, 1);
    Volume volume{builder};
    EXPECT_EQ(volume.find(cp866FromUtf8("текст")), (SectorAddress{7, 1}));
}

// The importer's form stands earlier in the catalog, yet the typed form wins: the whole catalog is
// searched for the typed codes before the second look begins.
TEST(FindCatalogEntry, ALookAlikeMatchIsStillFoundFirst) {
    VolumeBuilder builder;
    builder.entry({0x74, 0x65, 0x6B, 0x73, 0x74}, 0x00, {7, 1}, 1);  // importer's form
    builder.entry({0x54, 0x45, 0x4B, 0x43, 0x54}, 0x00, {7, 2}, 1);  // typed form
    Volume volume{builder};
    EXPECT_EQ(volume.find(cp866FromUtf8("текст")), (SectorAddress{7, 2}));
}

// Slots are counted from 0 within their sector, so the first entry is slot 0.
TEST(FindFreeCatalogSlot, BlankCatalogGivesEntryOneOfTheFirstSector) {
    Volume volume{VolumeBuilder()};
    EXPECT_EQ(volume.freeSlot(), (CatalogSlot{0, {17, 15}}));
}

TEST(FindFreeCatalogSlot, ADeletedEntryIsTakenAsReadilyAsANeverUsedOne) {
    VolumeBuilder builder;
    builder.entry(agatCodes("A"), 0x00, {5, 1}, 1).deletedEntry(agatCodes("B"));
    Volume volume{builder};
    EXPECT_EQ(volume.freeSlot(), (CatalogSlot{1, {17, 15}}));
    // A deleted entry has 0xFF in its list track field, so finding it at slot 1 proves that the
    // buffer belongs to the slot returned.
    EXPECT_EQ(volume.buffer[catalogEntryField(1, ENTRY_TS_LIST_TRACK)],
              0xFF);  // the buffer holds the slot's sector
}

// 105 entries are 15 sectors of 7, the whole catalog, hence 15 reads.
TEST(FindFreeCatalogSlot, AFullCatalogHasNoFreeEntryAfterEverySectorIsRead) {
    VolumeBuilder builder;
    for (int i = 0; i < 105; ++i) builder.entry(agatCodes("F"), 0x00, {5, 1}, 1);
    Volume volume{builder};
    EXPECT_EQ(volume.freeSlot(), std::nullopt);
    EXPECT_EQ(volume.memory.disk.reads.size(), 15u);
}

// Record 17 * 16 + 16 = 288 is also 18 * 16 + 0. The slot carries the regular address (18, 0)
// rather than the link's (17, 16), so it names the sector that was really read.
TEST(FindFreeCatalogSlot, ASectorReadThroughAnOddLinkIsReportedWhereItWasRead) {
    VolumeBuilder builder;
    builder.sector({17, 0})[VTOC_CATALOG_SECTOR] =
        16;  // (17, 16) is record 288, the place of (18, 0)
    Volume volume{builder};
    EXPECT_EQ(volume.freeSlot(), (CatalogSlot{0, {18, 0}}));
    EXPECT_EQ(volume.memory.disk.reads, (std::vector<std::uint64_t>{288}));
}

// Sector 3 of track 0 is read once, as record 3, but no slot in it is offered.
TEST(FindFreeCatalogSlot, ACatalogOnTrackZeroHasNoFreeEntry) {
    VolumeBuilder builder;
    builder.sector({17, 0})[VTOC_CATALOG_TRACK] = 0;
    builder.sector({17, 0})[VTOC_CATALOG_SECTOR] = 3;
    Volume volume{builder};
    EXPECT_EQ(volume.freeSlot(), std::nullopt);
    EXPECT_EQ(volume.memory.disk.reads, (std::vector<std::uint64_t>{3}));
}

TEST(CatalogWalk, AChainThatLoopsBackEndsAtTheFirstSectorSeenTwice) {
    VolumeBuilder builder;
    // 14 entries fill both sectors of the loop, so no unused entry can end the walk and only the
    // check for a repeated sector does. Each search starts afresh, which is why the second one
    // reads the two sectors again.
    for (int i = 0; i < 14; ++i) builder.entry(agatCodes("F"), 0x00, {5, 1}, 1);
    builder.sector({17, 14})[CATALOG_NEXT_SECTOR] = 15;  // 15 -> 14 -> 15 -> ...
    Volume volume{builder};
    EXPECT_FALSE(volume.find("NOT THERE"));
    EXPECT_EQ(volume.memory.disk.reads, (std::vector<std::uint64_t>{287, 286}));
    volume.memory.disk.reads.clear();
    EXPECT_EQ(volume.freeSlot(), std::nullopt);
    EXPECT_EQ(volume.memory.disk.reads.size(), 2u);
}

TEST(CatalogWalk, ALinkBeyondTheImageIsError100) {
    VolumeBuilder builder;
    // The first sector has to be full, or the search would end at an unused entry and never follow
    // the link to track 200, far past the 35 tracks of the image.
    for (int i = 0; i < 7; ++i) builder.entry(agatCodes("F"), 0x00, {5, 1}, 1);
    builder.sector({17, 15})[CATALOG_NEXT_TRACK] = 200;
    Volume volume{builder};
    EXPECT_EQ(runErrorOf([&] { volume.find("X"); }).code, 100);
}

TEST(TsLists, EveryNonzeroPairCountsAndChainsAreFollowedListByList) {
    VolumeBuilder builder;
    // A list has 122 pairs, numbered 0 to 121, so the 201 sectors split into 122 and 79. Sectors
    // are handed out downwards, lists among them, which is why data skips from (8, 5) to (8, 3).
    std::vector<std::uint8_t> text(200 * 256, 0xC1);  // 201 data sectors: two lists
    builder.textFile(agatCodes("LONG"), text);
    Volume volume{builder};
    const auto list = volume.find("LONG");
    ASSERT_TRUE(list);
    const std::vector<SectorAddress> sectors = readDataSectorAddresses(volume.memory.image, *list);
    ASSERT_EQ(sectors.size(), 201u);
    EXPECT_EQ(sectors.front(), (SectorAddress{1, 14}));
    EXPECT_EQ(sectors[121], (SectorAddress{8, 5}));
    EXPECT_EQ(sectors[122], (SectorAddress{8, 3}));  // (8, 4) holds the second list

    SectorBuffer holes{};
    // Only the track bytes are set: a pair with sector 0 still counts, since one nonzero byte is
    // enough.
    holes[tsListPairTrack(5)] = 3;
    holes[tsListPairTrack(121)] = 4;
    EXPECT_EQ(countDataSectors(holes), 2u);
}

// Every pair up to the file's last nonempty one, across its lists: the empty ones before it
// are holes, those after it nothing.
TEST(TsLists, EmptyPairsBeforeTheLastAreHolesAndAfterItNothing) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("SPARSE"), std::vector<std::uint8_t>(10, 0xC1));  // list (1,15)
    SectorBuffer& list = builder.sector({1, 15});
    list.fill(0);
    list[tsListPairTrack(5)] = 3, list[tsListPairSector(5)] = 7;
    list[tsListPairTrack(121)] = 4, list[tsListPairSector(121)] = 2;
    Volume volume{builder};
    const std::vector<SectorAddress> sectors =
        readDataSectorAddresses(volume.memory.image, {1, 15});
    // The last pair in use is number 121, so the result has 122 places, and a place's index stays
    // the position of that sector in the file.
    ASSERT_EQ(sectors.size(), 122u);
    EXPECT_TRUE(isHole(sectors[0]) && isHole(sectors[4]) && isHole(sectors[120]));
    EXPECT_EQ(sectors[5], (SectorAddress{3, 7}));
    EXPECT_EQ(sectors[121], (SectorAddress{4, 2}));
    // Clearing the track alone empties the pair, although its sector byte is still 2. Pair 5 is
    // then the last one, leaving 6 places. The change reaches only a Volume built after it.
    list[tsListPairTrack(121)] = 0;
    Volume shorter{builder};
    EXPECT_EQ(readDataSectorAddresses(shorter.memory.image, {1, 15}).size(), 6u);
}

TEST(TsLists, AListChainThatLoopsBackEnds) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("LOOP"), std::vector<std::uint8_t>(10, 0xC1));
    builder.sector({1, 15})[TS_LIST_NEXT_TRACK] = 1;  // the list names itself as the next list
    builder.sector({1, 15})[TS_LIST_NEXT_SECTOR] = 15;
    Volume volume{builder};
    // Ten bytes take one data sector, so a size of 1 shows that the list was not gone through a
    // second time.
    EXPECT_EQ(readDataSectorAddresses(volume.memory.image, {1, 15}).size(), 1u);
}

// The lock mark is bit 7 of the type byte and no part of the type: a locked text is still a
// text, and setting or clearing the mark keeps the type's own bits.
TEST(TypeByte, TheLockMarkIsSetApartFromTheType) {
    struct Case {
        FileTypeCode stored;
        bool text;
        bool locked;
        FileTypeCode type;
        FileTypeCode lockedType;
    };
    // 0xFF checks that only bit 7 is touched: without the lock it is 0x7F, and locking gives 0xFF
    // again. Locking 0x80 or unlocking 0x00 changes nothing.
    const Case cases[] = {
        {0x00, true, false, 0x00, 0x80},  {0x80, true, true, 0x00, 0x80},
        {0x04, false, false, 0x04, 0x84}, {0x84, false, true, 0x04, 0x84},
        {0xFF, false, true, 0x7F, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.stored));
        const ListedEntry entry{{0xC1}, c.stored, 1, {18, 15}, {}};
        EXPECT_EQ(isTextEntry(entry), c.text);
        EXPECT_EQ(isLocked(entry), c.locked);
        EXPECT_EQ(typeWithoutLock(c.stored), c.type);
        EXPECT_EQ(withLock(c.stored, true), c.lockedType);
        EXPECT_EQ(withLock(c.stored, false), c.type);
    }
}

}  // namespace

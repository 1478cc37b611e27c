/*
 * Checks how the free sector map in the VTOC is counted, handed out and written back, and where
 * the volume title ends. The map comes either from a freshly built volume or from a zeroed sector
 * with a few bits set by hand. Sectors are taken through an AllocationCursor that the caller keeps
 * from one call to the next, and each one taken clears its bit in the map. UsedSectors is left
 * empty throughout, so the map and the cursor alone decide the results.
 */
#include "vtoc.h"

#include <gtest/gtest.h>

#include <vector>

#include "image_compare.h"
#include "image_offsets.h"
#include "memory_image.h"
#include "volume_builder.h"

namespace {

Vtoc blankVtoc() {
    Vtoc vtoc;
    const std::vector<std::uint8_t> bytes = VolumeBuilder().build();
    std::copy_n(bytes.begin() + sectorStart(VTOC_ADDRESS), SECTOR_SIZE, vtoc.bytes.begin());
    return vtoc;
}

// Relies on a new Vtoc being all zeros, so that no other track has a free sector. A map entry is
// four bytes long, and a longer list would run into the next track's entry.
Vtoc vtocWithMap(unsigned track, std::vector<std::uint8_t> entry) {
    Vtoc vtoc;
    std::copy(entry.begin(), entry.end(), vtoc.bytes.begin() + freeMapEntry(track));
    return vtoc;
}

TEST(FreeMap, BlankVolumeHands528SectorsOutInTrackOrderFromSector15Down) {
    Vtoc vtoc = blankVtoc();
    EXPECT_EQ(vtoc.countFreeSectors(), 528);
    AllocationCursor cursor;
    std::vector<SectorAddress> expected;
    // Tracks 1 to 34 without 17 are 33 tracks of 16 sectors, which gives the 528.
    for (unsigned track = 1; track < 35; ++track) {
        if (track == 17) continue;
        for (int sector = 15; sector >= 0; --sector) {
            expected.push_back({std::uint8_t(track), std::uint8_t(sector)});
        }
    }
    for (const SectorAddress& want : expected) {
        SectorAddress got;
        ASSERT_TRUE(vtoc.allocateSector(cursor, got, UsedSectors{}));
        ASSERT_EQ(got, want) << int(got.track) << "," << int(got.sector);
    }
    // A marker value: a call that finds nothing must leave the caller's address as it was.
    SectorAddress untouched{7, 7};
    EXPECT_FALSE(vtoc.allocateSector(cursor, untouched, UsedSectors{}));
    EXPECT_EQ(untouched, (SectorAddress{7, 7}));
    EXPECT_EQ(vtoc.countFreeSectors(), 0);
}

struct MapCase {
    std::vector<std::uint8_t> entry;
    int onlyFreeSector;  // -1: none
};

class FreeMapEntry : public testing::TestWithParam<MapCase> {};

// Bit 7 of the first byte is sector 15 and bit 0 is sector 8; the second byte holds 7 to 0 in the
// same way. The last case sets just the third and fourth bytes, which must not count as free
// sectors.
TEST_P(FreeMapEntry, HighByteHoldsSectors15To8) {
    Vtoc vtoc = vtocWithMap(5, GetParam().entry);
    const int sector = GetParam().onlyFreeSector;
    EXPECT_EQ(vtoc.countFreeSectors(), sector < 0 ? 0 : 1);
    AllocationCursor cursor;
    SectorAddress got{};
    EXPECT_EQ(vtoc.allocateSector(cursor, got, UsedSectors{}), sector >= 0);
    if (sector >= 0) {
        EXPECT_EQ(got, (SectorAddress{5, std::uint8_t(sector)}));
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, FreeMapEntry,
                         testing::Values(MapCase{{0x80, 0x00}, 15}, MapCase{{0x01, 0x00}, 8},
                                         MapCase{{0x00, 0x80}, 7}, MapCase{{0x00, 0x01}, 0},
                                         MapCase{{0x00, 0x00, 0xFF, 0xFF}, -1}));

// A list on track 0 would read as an entry never used and end the catalog at the new file.
TEST(FreeMap, TracksZeroAnd17AreNeverHandedOutWhateverTheMapSays) {
    Vtoc vtoc = vtocWithMap(0, {0xFF, 0xFF});
    vtoc.bytes[freeMapEntry(17)] = 0xFF;
    vtoc.bytes[freeMapEntry(17) + 1] = 0xFF;
    vtoc.bytes[freeMapEntry(18) + 1] = 0x01;
    // The plain count takes the map at its word: 16 on track 0, 16 on track 17 and one on track
    // 18. Of these, the one on track 18 can be allocated.
    EXPECT_EQ(vtoc.countFreeSectors(), 33);
    EXPECT_EQ(vtoc.countAllocatable(UsedSectors{}), 1);
    AllocationCursor cursor;
    SectorAddress got;
    ASSERT_TRUE(vtoc.allocateSector(cursor, got, UsedSectors{}));
    EXPECT_EQ(got, (SectorAddress{18, 0}));
    EXPECT_FALSE(vtoc.allocateSector(cursor, got, UsedSectors{}));
}

TEST(FreeMap, CursorStaysOnTheTrackOfTheLastSectorTaken) {
    // 0x04 in the second byte is sector 2, and 0x40 in the first byte is sector 14.
    Vtoc vtoc = vtocWithMap(5, {0x00, 0x04});
    vtoc.bytes[freeMapEntry(9)] = 0x40;
    AllocationCursor cursor;
    SectorAddress got;
    ASSERT_TRUE(vtoc.allocateSector(cursor, got, UsedSectors{}));
    EXPECT_EQ(got, (SectorAddress{5, 2}));
    ASSERT_TRUE(vtoc.allocateSector(cursor, got, UsedSectors{}));
    EXPECT_EQ(got, (SectorAddress{9, 14}));
    EXPECT_FALSE(vtoc.allocateSector(cursor, got, UsedSectors{}));
    EXPECT_EQ(cursor.track, 9);
}

// The search goes upward and does not wrap around, so the free track 3 is out of reach from 4. A
// failed call leaves the cursor in place.
TEST(FreeMap, SectorsBelowTheCursorAreNotLookedAt) {
    Vtoc vtoc = vtocWithMap(3, {0xFF, 0xFF});
    AllocationCursor cursor{4};
    SectorAddress got;
    EXPECT_FALSE(vtoc.allocateSector(cursor, got, UsedSectors{}));
    EXPECT_EQ(cursor.track, 4);
}

TEST(VtocSector, WrittenBackItDiffersOnlyInTheClearedBits) {
    std::vector<std::uint8_t> bytes = VolumeBuilder().title(agatCodes("DISK")).build();
    bytes[vtocByte(freeMapEntry(34) + 2)] =
        0x5A;  // reserved bytes of a map entry are carried along
    MemoryImage memory(bytes);
    Vtoc vtoc = readVtoc(memory.image);
    AllocationCursor cursor;
    SectorAddress got;
    vtoc.allocateSector(cursor, got, UsedSectors{});
    vtoc.allocateSector(cursor, got, UsedSectors{});
    writeVtoc(memory.image, vtoc);
    std::vector<std::uint8_t> expected = bytes;
    // 0xFF loses its two top bits and becomes 0x3F.
    expected[vtocByte(freeMapEntry(1))] = 0x3F;  // (1, 15) and (1, 14) now in use
    EXPECT_TRUE(sameImage(expected, memory.disk.bytes));
    // At 16 sectors a track, 272 is track 17, sector 0, and it is the one sector written.
    EXPECT_EQ(memory.disk.writes, (std::vector<std::uint64_t>{272}));
}

TEST(VtocTitle, EndsAtTheFirstZeroOrLineEndOrTheSectorEnd) {
    Vtoc vtoc;
    EXPECT_TRUE(vtoc.title().empty());
    vtoc.bytes[VTOC_TITLE] = 0x8D;
    EXPECT_TRUE(vtoc.title().empty());
    std::fill(vtoc.bytes.begin() + VTOC_TITLE, vtoc.bytes.end(), 0xC1);
    // The title starts at byte 8 of the 256, so without an end mark it runs for 248.
    EXPECT_EQ(vtoc.title().size(), 248u);
    vtoc.bytes[VTOC_TITLE + 3] = 0x00;
    EXPECT_EQ(vtoc.title().size(), 3u);
}

}  // namespace

// The repair of the free map through the volume object: what it frees, what it marks in use,
// that it writes the volume table alone and once, and that it leaves a damaged catalog be.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "change_of.h"
#include "volume_change.h"
#include "free_map_bits.h"
#include "image_offsets.h"
#include "memory_device.h"
#include "volume.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The list of A.TXT0.
constexpr SectorAddress LIST = {1, 15};

void setFree(Bytes& image, SectorAddress address, bool free) {
    const FreeMapBit bit = freeMapBit(address.track, address.sector);
    if (free) {
        image[vtocByte(bit.byte)] |= bit.mask;
    } else {
        image[vtocByte(bit.byte)] &= std::uint8_t(~bit.mask);
    }
}

bool isFree(const Bytes& image, SectorAddress address) {
    return markedFree(image.data() + sectorStart(VTOC_ADDRESS), address.track, address.sector);
}

// A.TXT0 of three sectors: its list at (1,15), its data at (1,14) and (1,13).
Bytes volumeWithOneText() {
    VolumeBuilder builder;
    builder.textFile(agatCodes("A.TXT0"), agatCodes(std::string(300, 'A')));
    return builder.build();
}

std::vector<std::string> said(const std::vector<FreeMapChange>& changes) {
    std::vector<std::string> lines;
    for (const FreeMapChange& change : changes) {
        lines.push_back(std::to_string(change.address.track) + "," +
                        std::to_string(change.address.sector) +
                        (change.freed ? " freed" : " marked, used by " + change.owner));
    }
    return lines;
}

struct RepairCase {
    const char* name;
    std::function<void(Bytes&)> damage;
    std::vector<std::string> changes;
};

const RepairCase REPAIR_CASES[] = {
    {"a sound volume, its boot track in use and named by nothing", [](Bytes&) {}, {}},
    {"sectors in use that nothing uses",
     [](Bytes& image) {
         setFree(image, {5, 3}, false);
         setFree(image, {34, 0}, false);
     },
     {"5,3 freed", "34,0 freed"}},
    {"sectors used but free: the volume table, a catalog sector, a list, a data sector",
     [](Bytes& image) {
         setFree(image, {1, 13}, true);
         setFree(image, {1, 15}, true);
         setFree(image, {17, 0}, true);
         setFree(image, {17, 14}, true);
     },
     {"17,0 marked, used by the volume table", "17,14 marked, used by the catalog",
      "1,15 marked, used by the list of A.TXT0", "1,13 marked, used by A.TXT0"}},
    {"both at once",
     [](Bytes& image) {
         setFree(image, {1, 14}, true);
         setFree(image, {5, 3}, false);
     },
     {"1,14 marked, used by A.TXT0", "5,3 freed"}},
    // The list's first pair (17,16) is off the volume as laid out, but reaches the record
    // (18,0), which stays in use; the sector it named before, (1,14), is now named by nothing.
    {"a link off the volume is not marked, and what it reaches is not freed",
     [](Bytes& image) {
         image[imageByte(LIST, tsListPairTrack(0))] = 17;
         image[imageByte(LIST, tsListPairSector(0))] = 16;
         setFree(image, {18, 0}, false);
     },
     {"1,14 freed"}},
    {"a link off the volume and past the image marks nothing",
     [](Bytes& image) {
         image[imageByte(LIST, tsListPairTrack(1))] = 40;
         image[imageByte(LIST, tsListPairSector(1))] = 0;
     },
     {"1,13 freed"}},
};

TEST(FreeMapRepair, MakesTheMapAgreeWithWhatTheVolumeNames) {
    for (const RepairCase& c : REPAIR_CASES) {
        SCOPED_TRACE(c.name);
        Bytes image = volumeWithOneText();
        c.damage(image);
        MemoryDisk disk(image);
        Volume volume(DiskImage(std::make_unique<MemoryDevice>(disk)));
        const auto changes = changeOf(volume).repairFreeMap(false).changes;
        EXPECT_EQ(said(changes), c.changes);
        // The volume table alone, once, and only when there is something to change.
        EXPECT_EQ(disk.writes, c.changes.empty() ? std::vector<std::uint64_t>{}
                                                 : std::vector<std::uint64_t>{272});
        for (const FreeMapChange& change : changes) {
            EXPECT_EQ(isFree(disk.bytes, change.address), change.freed);
        }
        EXPECT_EQ(said(freeMapRepairs(volume.vtoc(), volume.usage())), std::vector<std::string>{})
            << "a second repair finds nothing";
        // Every other byte of the image is as it was.
        for (std::size_t at = 0; at < image.size(); ++at) {
            if (at >= vtocByte(VTOC_FREE_MAP) && at < vtocByte(VTOC_FREE_MAP_END)) continue;
            ASSERT_EQ(disk.bytes[at], image[at]) << "byte " << at;
        }
        // The closing barrier comes after the one write, so that the map is on the medium
        // when the repair ends well.
        volume.close();
        EXPECT_EQ(disk.barriers,
                  c.changes.empty() ? std::vector<std::size_t>{} : std::vector<std::size_t>{1});
    }
}

TEST(FreeMapRepair, ADryRunGivesTheChangesAndWritesNothing) {
    for (const RepairCase& c : REPAIR_CASES) {
        SCOPED_TRACE(c.name);
        Bytes image = volumeWithOneText();
        c.damage(image);
        MemoryDisk disk(image);
        Volume volume(DiskImage(std::make_unique<MemoryDevice>(disk)));
        EXPECT_EQ(said(changeOf(volume).repairFreeMap(true).changes), c.changes);
        EXPECT_EQ(disk.writes, std::vector<std::uint64_t>{});
        EXPECT_EQ(disk.bytes, image);
    }
}

// A catalog that loops back to its first sector: the entries past the loop cannot be known,
// so no sector is freed on their account, but what is known to be used is marked so.
TEST(FreeMapRepair, OnAVolumeWhoseCatalogCannotBeWalkedOnlyMarksSectorsInUse) {
    Bytes image = volumeWithOneText();
    image[imageByte({17, 14}, CATALOG_NEXT_TRACK)] = 17;
    image[imageByte({17, 14}, CATALOG_NEXT_SECTOR)] = 15;
    setFree(image, {5, 3}, false);
    setFree(image, {1, 14}, true);
    MemoryDisk disk(image);
    Volume volume(DiskImage(std::make_unique<MemoryDevice>(disk)));
    EXPECT_FALSE(volume.change());
    const MapRepair dry = repairMap(volume, true);
    EXPECT_EQ(disk.writes, std::vector<std::uint64_t>{});
    const MapRepair repair = repairMap(volume, false);
    for (const MapRepair& r : {dry, repair}) {
        EXPECT_EQ(r.freeing, MapRepair::Freeing::heldForCatalog);
        EXPECT_EQ(said(r.changes), std::vector<std::string>{"1,14 marked, used by A.TXT0"});
    }
    EXPECT_EQ(disk.writes, std::vector<std::uint64_t>{272});
    EXPECT_FALSE(isFree(disk.bytes, {1, 14}));
    EXPECT_FALSE(isFree(disk.bytes, {5, 3})) << "not freed";
}

}  // namespace

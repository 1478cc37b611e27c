// The scan's one verdict and what it keeps from writers: a volume whose catalog chain is no
// plain walk of catalog sectors hands out no change, and on every volume a store and a repair
// leave alone each sector an entry that looks live names, reached by the walk or not.
#include <gtest/gtest.h>

#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image_offsets.h"
#include "memory_device.h"
#include "run_error.h"
#include "volume_builder.h"
#include "volume_change.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// F1..F9, each a text of its own length: seven entries in (17,15), two in (17,14). F1 has
// two lists, 130 sectors; F2 is deleted, so that a store finds a free entry before the rest.
Bytes nineFiles() {
    VolumeBuilder builder;
    builder.textFile(agatCodes("F1"), Bytes(130 * 256 - 1, 0xC1));
    for (int i = 2; i <= 9; ++i) {
        builder.textFile(agatCodes("F" + std::to_string(i)),
                         Bytes(i * 100, std::uint8_t(0xC0 + i)));
    }
    Bytes image = builder.build();
    image[catalogEntryByte(15, 1, ENTRY_TS_LIST_TRACK)] = ENTRY_DELETED;
    return image;
}

std::size_t entryTrackByte(unsigned file) {  // F1 is file 1
    return catalogEntryByte(std::uint8_t(15 - (file - 1) / 7), (file - 1) % 7, ENTRY_TS_LIST_TRACK);
}

SectorAddress listOf(const Bytes& image, unsigned file) {
    const std::size_t at = entryTrackByte(file);
    return {image[at], image[at + 1]};
}

void link(Bytes& image, SectorAddress from, SectorAddress to) {
    image[imageByte(from, CATALOG_NEXT_TRACK)] = to.track;
    image[imageByte(from, CATALOG_NEXT_SECTOR)] = to.sector;
}

using Records = std::bitset<SECTORS_PER_VOLUME>;

bool inVolume(const Bytes& image, unsigned record) {
    return record < SECTORS_PER_VOLUME && (record + 1) * SECTOR_SIZE <= image.size();
}

// What the test holds no writer may touch, found its own way: every entry of the catalog
// sectors (17,15)..(17,1) with a list on tracks 1-34 below sector 16 and one of the seven
// types, its lists followed as far as they go and every pair that names a record of the
// volume.
Records namedByLiveLookingEntries(const Bytes& image) {
    Records named;
    for (unsigned sector = 1; sector <= 15; ++sector) {
        for (unsigned slot = 0; slot < 7; ++slot) {
            const std::size_t at = imageByte({17, std::uint8_t(sector)}, catalogEntryOffset(slot));
            const std::uint8_t type = image[at + ENTRY_FILE_TYPE] & 0x7F;
            const bool knownType = type == 0 || type == 2 || type == 4 || type == 8 ||
                                   type == 0x10 || type == 0x20 || type == 0x40;
            SectorAddress list{image[at], image[at + 1]};
            if (list.track < 1 || list.track > 34 || list.sector > 15 || !knownType) continue;
            Records lists;
            while (list.track != 0 && inVolume(image, volumeRecord(list)) &&
                   !lists.test(volumeRecord(list))) {
                const unsigned record = volumeRecord(list);
                lists.set(record);
                named.set(record);
                for (unsigned pair = 0; pair < 122; ++pair) {
                    const std::size_t p = record * SECTOR_SIZE + 12 + 2 * pair;
                    const unsigned data = 16u * image[p] + image[p + 1];
                    if (image[p] != 0 && data < SECTORS_PER_VOLUME) named.set(data);
                }
                list = {image[record * SECTOR_SIZE + 1], image[record * SECTOR_SIZE + 2]};
            }
        }
    }
    return named;
}

bool freeInMap(const Bytes& image, unsigned record) {
    const SectorAddress at{std::uint8_t(record / 16), std::uint8_t(record % 16)};
    return (image[freeMapByte(at)] >> (at.sector % 8) & 1) != 0;
}

// The sectors of `named` that `after` has overwritten or freed since `before`.
std::vector<unsigned> touched(const Bytes& before, const Bytes& after, const Records& named) {
    std::vector<unsigned> records;
    for (unsigned record = 0; record < SECTORS_PER_VOLUME; ++record) {
        if (!named.test(record) || !inVolume(before, record)) continue;
        const auto from = before.begin() + long(record * SECTOR_SIZE);
        const bool overwritten =
            !std::equal(from, from + long(SECTOR_SIZE), after.begin() + long(record * SECTOR_SIZE));
        const bool freed = !freeInMap(before, record) && freeInMap(after, record);
        if (overwritten || freed) records.push_back(record);
    }
    return records;
}

// Every write a writer makes: a two-part text stored, one more through the importer's own
// writer, and a repair of the map. A fault of the image on the way ends the writes.
void writeAll(Volume& volume) {
    auto change = volume.change();
    if (!change) return;
    try {
        change->storeText(agatCodes("NEW"), Bytes(100 * 256, 'N'), {});
        const Bytes imported(300, 'I');
        PcTextInMemory source(imported);
        change->importText(source, agatCodes("IMPORTED"));
        change->repairFreeMap(false);
    } catch (const RunError&) {
    }
}

struct VerdictCase {
    const char* what;
    std::function<void(Bytes&)> damage;
    std::vector<VerdictNote> notes;  // none: writable
};

TEST(CatalogVerdict, AVolumeWhoseChainIsNoPlainWalkIsNotWritable) {
    const VerdictCase cases[] = {
        {"a sound volume", [](Bytes&) {}, {}},
        {"a chain that skips (17,14)",
         [](Bytes& i) {
             link(i, {17, 15}, {17, 13});
         },
         {{Unwritable::catalogMissesEntries, {17, 14}}}},
        {"a chain cut short before (17,14)",
         [](Bytes& i) {
             link(i, {17, 15}, {0, 0});
         },
         {{Unwritable::catalogMissesEntries, {17, 14}}}},
        {"a link off the volume",
         [](Bytes& i) {
             link(i, {17, 15}, {40, 0});
         },
         {{Unwritable::catalogPastImage, {40, 0}}, {Unwritable::catalogMissesEntries, {17, 14}}}},
        {"a link past the image",
         [](Bytes& i) {
             link(i, {17, 14}, {34, 200});
         },
         {{Unwritable::catalogPastImage, {34, 200}}}},
        {"a chain back to its start",
         [](Bytes& i) {
             link(i, {17, 14}, {17, 15});
         },
         {{Unwritable::catalogLoops, {17, 15}}}},
        {"a link into the volume table",
         [](Bytes& i) {
             link(i, {17, 14}, {17, 0});
         },
         {{Unwritable::catalogThroughVolumeTable, {17, 0}}}},
        {"a link into F3's list",
         [](Bytes& i) {
             link(i, {17, 13}, listOf(i, 3));
             link(i, {17, 1}, {17, 13});
             link(i, {17, 14}, {17, 1});
         },
         {{Unwritable::catalogSectorShared, {9, 9}}}},
        {"an entry zeroed before live ones", [](Bytes& i) { i[entryTrackByte(5)] = 0; }, {}},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes image = nineFiles();
        c.damage(image);
        MemoryDisk disk(image);
        Volume volume(DiskImage(std::make_unique<MemoryDevice>(disk)));
        EXPECT_EQ(volume.verdict().notes, c.notes);
        EXPECT_EQ(volume.change().has_value(), c.notes.empty());
    }
}

// F5's entry zeroed ends the catalog there, F6..F9 behind it: the walk lists F1, F3, F4, yet
// their files are still on the volume, and a put that took F5's entry would bring them back
// over whatever it had given their sectors to. The store takes F2's deleted entry, and no
// sector of theirs; with no free entry before the zeroed one, the catalog is full.
TEST(CatalogVerdict, EntriesBehindAZeroedEntryKeepTheirSectorsAndTheirPlaces) {
    Bytes image = nineFiles();
    image[entryTrackByte(5)] = 0;
    const Records named = namedByLiveLookingEntries(image);
    MemoryDisk disk(image);
    Volume volume(DiskImage(std::make_unique<MemoryDevice>(disk)));
    ASSERT_EQ(volume.usage().hidden().size(), 4u);
    auto change = volume.change();
    ASSERT_TRUE(change);
    EXPECT_EQ(change->storeText(agatCodes("NEW"), Bytes(10, 'N'), {}).outcome,
              StoreResult::Outcome::stored);
    EXPECT_EQ(disk.bytes[entryTrackByte(2)], listOf(disk.bytes, 2).track);
    EXPECT_NE(disk.bytes[entryTrackByte(2)], ENTRY_DELETED);
    EXPECT_EQ(disk.bytes[entryTrackByte(5)], 0) << "the zeroed entry stays as it is";
    const StoreResult full = change->storeText(agatCodes("MORE"), Bytes(10, 'M'), {});
    EXPECT_EQ(full.outcome, StoreResult::Outcome::noCatalogRoom);
    change->repairFreeMap(false);
    EXPECT_EQ(touched(image, disk.bytes, named), std::vector<unsigned>{});
}

// Each link and entry byte of the catalog and the lists set in turn to 0, 0xFF, a track past
// the volume, the catalog track and the first catalog sector (a chain back to the start):
// whatever the scan makes of it, no writer and no repair touches a sector an entry that looks
// live names.
TEST(CatalogVerdict, NoWriterTouchesASectorALiveLookingEntryNamesWhateverTheDamage) {
    const Bytes sound = nineFiles();
    std::vector<std::size_t> bytes;
    for (std::uint8_t sector : {15, 14}) {
        bytes.push_back(imageByte({17, sector}, CATALOG_NEXT_TRACK));
        bytes.push_back(imageByte({17, sector}, CATALOG_NEXT_SECTOR));
        for (unsigned at = CATALOG_FIRST_ENTRY; at < SECTOR_SIZE; ++at) {
            bytes.push_back(imageByte({17, sector}, at));
        }
    }
    for (unsigned file = 1; file <= 9; ++file) {
        if (file == 2) continue;  // deleted
        const SectorAddress list = listOf(sound, file);
        bytes.push_back(imageByte(list, TS_LIST_NEXT_TRACK));
        bytes.push_back(imageByte(list, TS_LIST_NEXT_SECTOR));
        bytes.push_back(imageByte(list, TS_LIST_FIRST_PAIR));
        bytes.push_back(imageByte(list, TS_LIST_FIRST_PAIR + 1));
    }
    std::size_t writable = 0, variants = 0;
    for (std::size_t at : bytes) {
        for (std::uint8_t value : {0x00, 0xFF, 35, 17, 15}) {
            Bytes image = sound;
            if (image[at] == value) continue;
            image[at] = value;
            ++variants;
            const Records named = namedByLiveLookingEntries(image);
            MemoryDisk disk(image);
            try {
                Volume volume(DiskImage(std::make_unique<MemoryDevice>(disk)));
                if (volume.change()) ++writable;
                writeAll(volume);
            } catch (const RunError&) {
            }
            ASSERT_EQ(touched(image, disk.bytes, named), std::vector<unsigned>{})
                << "byte " << at << " set to " << int(value);
        }
    }
    // The sweep reaches both kinds of volume.
    EXPECT_GT(writable, 0u);
    EXPECT_LT(writable, variants);
}

}  // namespace

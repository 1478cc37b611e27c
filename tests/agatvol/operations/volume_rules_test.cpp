// The rules a writer of a volume keeps, through the volume object: what it allocates on a
// damaged map, what a replacement may delete, what a store needs before its first write, and
// that the entries, the usage and the findings come from one walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "change_of.h"
#include "free_map_bits.h"
#include "host_encoding.h"
#include "image_offsets.h"
#include "memory_device.h"
#include "run_error.h"
#include "volume.h"
#include "volume_builder.h"
#include "volume_damage.h"
#include "volume_words.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void markFree(Bytes& image, SectorAddress address) {
    const FreeMapBit bit = freeMapBit(address.track, address.sector);
    image[vtocByte(bit.byte)] |= bit.mask;
}

void markTrackUsed(Bytes& image, unsigned track) {
    image[vtocByte(freeMapEntry(track))] = 0;
    image[vtocByte(freeMapEntry(track) + 1)] = 0;
}

bool isFree(const Bytes& image, SectorAddress address) {
    const FreeMapBit bit = freeMapBit(address.track, address.sector);
    return (image[vtocByte(bit.byte)] & bit.mask) != 0;
}

// A volume opened on bytes that the test keeps in reach.
struct OpenVolume {
    explicit OpenVolume(Bytes bytes)
        : disk(std::move(bytes)), volume(DiskImage(std::make_unique<MemoryDevice>(disk))) {}

    std::string text(const std::string& name) {
        const Lookup lookup = volume.find(name, {});
        EXPECT_TRUE(lookup.problems.empty()) << name;
        std::string read;
        if (lookup.files.size() != 1) return read;
        volume.readText(lookup.files.front(), [&](std::span<const std::uint8_t> piece) {
            read.append(piece.begin(), piece.end());
        });
        return read;
    }
    std::optional<ListedEntry> entry(const std::string& name) {
        for (const ListedEntry& entry : volume.entries()) {
            if (entry.name == agatCodes(name)) return entry;
        }
        return std::nullopt;
    }

    MemoryDisk disk;
    Volume volume;
};

Bytes repeated(char c, std::size_t count) {
    return Bytes(count, std::uint8_t(c));
}

std::string agatText(const Bytes& ascii) {
    std::string codes;
    for (std::uint8_t c : ascii) codes += char(c | 0x80);
    return codes;
}

TEST(VolumeAllocation, PassesOverASectorTheMapCallsFreeThatTheVolumeUses) {
    // A at (1,15) with data (1,14) and (1,13); B's list is the first sector taken.
    const struct {
        const char* what;
        SectorAddress calledFree;
        bool fillTracksBelow17;  // so that the sector is the allocator's first choice
        SectorAddress newList;
    } cases[] = {
        {"a data sector of a text", {1, 14}, false, {1, 12}},
        {"the list of a text", {1, 15}, false, {1, 12}},
        {"a catalog sector", {17, 14}, true, {18, 15}},
        {"the volume table", {17, 0}, true, {18, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VolumeBuilder builder;
        builder.textFile(agatCodes("A"), agatCodes(std::string(300, 'A')));
        Bytes image = builder.build();
        if (c.fillTracksBelow17) {
            for (unsigned track = 1; track < 17; ++track) markTrackUsed(image, track);
        }
        markFree(image, c.calledFree);
        OpenVolume open(image);
        ASSERT_EQ(changeOf(open.volume).storeText(agatCodes("B"), repeated('B', 600), {}).outcome,
                  StoreResult::Outcome::stored);
        EXPECT_EQ(open.text("A"), agatText(repeated('A', 300)));
        EXPECT_EQ(open.text("B"), agatText(repeated('B', 600)));
        ASSERT_TRUE(open.entry("B0"));
        EXPECT_EQ(open.entry("B0")->tsList, c.newList);
        EXPECT_TRUE(isFree(open.disk.bytes, c.calledFree)) << "left as the map has it";
        for (const Damage& finding : findDamage(open.volume.vtoc(), open.volume.usage())) {
            EXPECT_NE(finding.kind, DamageKind::usedTwice) << damageFindingText(finding);
        }
    }
}

TEST(VolumeAllocation, CountsOnlyTheSectorsItWouldHandOut) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("A"), agatCodes(std::string(300, 'A')));  // 3 sectors
    Bytes image = builder.build();
    markFree(image, {1, 14});
    markFree(image, {17, 0});
    OpenVolume open(image);
    EXPECT_EQ(open.volume.vtoc().countFreeSectors(), 527);
    EXPECT_EQ(open.volume.allocatableSectors(), 525u);
}

// A refusal of a replacement changes not one byte; the rule is rm's.
TEST(VolumeReplace, KeepsALockedTextAndANameOfSeveralTexts) {
    using Outcome = StoreResult::Outcome;
    const auto locked = [] {
        VolumeBuilder builder;
        builder.textFile(agatCodes("NOTE"), agatCodes("OLD"), 0x80);
        return builder.build();
    };
    const auto twice = [](const std::string& name) {
        VolumeBuilder builder;
        builder.textFile(agatCodes(name), agatCodes("FIRST"));
        builder.textFile(agatCodes(name), agatCodes("SECOND"));
        return builder.build();
    };
    const struct {
        const char* what;
        Bytes image;
        StoreRules rules;
        Outcome outcome;
    } cases[] = {
        {"a locked text", locked(), {true, false}, Outcome::locked},
        {"a locked text, forced", locked(), {true, true}, Outcome::stored},
        {"two entries of the name", twice("NOTE"), {true, true}, Outcome::severalTexts},
        {"two entries of part 0", twice("NOTE0"), {true, true}, Outcome::severalTexts},
        {"without --replace", locked(), {false, true}, Outcome::exists},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenVolume open(c.image);
        const StoreResult result =
            changeOf(open.volume).storeText(agatCodes("NOTE"), repeated('N', 10), c.rules);
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == Outcome::stored) {
            EXPECT_EQ(open.text("NOTE"), agatText(repeated('N', 10)));
            EXPECT_EQ(open.volume.entries().size(), 1u);
        } else {
            EXPECT_EQ(open.disk.writes, std::vector<std::uint64_t>{});
        }
    }
}

// 104 of the 105 entries taken: a text of two parts needs two, and nothing is written.
TEST(VolumeStore, FindsEveryPartsEntryBeforeItsFirstWrite) {
    VolumeBuilder builder;
    for (int i = 0; i < 104; ++i) {
        builder.textFile(agatCodes("F" + std::to_string(i)), agatCodes("X"));
    }
    OpenVolume open(builder.build());
    const StoreResult refused =
        changeOf(open.volume).storeText(agatCodes("LONG"), repeated('L', 256 * 81), {});
    EXPECT_EQ(refused.outcome, StoreResult::Outcome::noCatalogRoom);
    EXPECT_EQ(refused.needed, 2u);
    EXPECT_EQ(refused.free, 1u);
    EXPECT_EQ(open.disk.writes, std::vector<std::uint64_t>{});
    // One part fits the last entry.
    EXPECT_EQ(
        changeOf(open.volume).storeText(agatCodes("SHORT"), repeated('S', 256 * 70), {}).outcome,
        StoreResult::Outcome::stored);
}

// Exactly the sectors it takes: 20,480 bytes are 81 data sectors (the last all zero), two
// parts and their two lists, 83 in all; 82 free refuse it unwritten.
TEST(VolumeStore, CountsTheSectorsTheTextTakesNotAnEstimate) {
    Bytes image = VolumeBuilder().build();
    for (unsigned track = 6; track < 35; ++track) markTrackUsed(image, track);
    markFree(image, {6, 15});
    markFree(image, {6, 14});  // tracks 1 to 5 and two sectors: 82
    OpenVolume open(image);
    const StoreResult refused =
        changeOf(open.volume).storeText(agatCodes("LONG"), repeated('L', 20480), {});
    EXPECT_EQ(refused.outcome, StoreResult::Outcome::noRoom);
    EXPECT_EQ(refused.needed, 83u);
    EXPECT_EQ(refused.free, 82u);
    EXPECT_EQ(open.disk.writes, std::vector<std::uint64_t>{});
}

// The chain of the catalog sector (17,15) names (17,16), the record (18,0), which holds the
// eighth entry: the entries and the usage both have it, and the catalog counts as damaged.
TEST(VolumeScan, EntriesAndUsageFollowTheSameLinks) {
    VolumeBuilder builder;
    for (int i = 1; i <= 8; ++i) {
        builder.textFile(agatCodes("T" + std::to_string(i)), agatCodes("TEXT"));
    }
    Bytes image = builder.build();
    std::copy_n(image.begin() + long(sectorStart({17, 14})), SECTOR_SIZE,
                image.begin() + long(sectorStart({18, 0})));
    image[imageByte({18, 0}, CATALOG_NEXT_TRACK)] = 0;  // the chain ends there
    image[imageByte({17, 15}, CATALOG_NEXT_TRACK)] = 17;
    image[imageByte({17, 15}, CATALOG_NEXT_SECTOR)] = 16;
    OpenVolume open(image);
    EXPECT_EQ(open.volume.entries().size(), 8u);
    EXPECT_EQ(open.volume.usage().entries().size(), 8u);
    ASSERT_TRUE(open.entry("T8"));
    EXPECT_EQ(open.entry("T8")->slot.sector, (SectorAddress{18, 0}));
    EXPECT_FALSE(open.volume.catalogIntact());
    std::vector<std::string> findings;
    for (const Damage& finding : findDamage(open.volume.vtoc(), open.volume.usage())) {
        findings.push_back(damageFindingText(finding));
    }
    EXPECT_NE(std::find(findings.begin(), findings.end(), "the catalog: (17,16) is off the volume"),
              findings.end());
}

TEST(VolumeScan, ACatalogThatCannotBeWalkedToItsEndIsDamaged) {
    const auto linked = [](SectorAddress from, SectorAddress to) {
        Bytes image = VolumeBuilder().build();
        image[imageByte(from, CATALOG_NEXT_TRACK)] = to.track;
        image[imageByte(from, CATALOG_NEXT_SECTOR)] = to.sector;
        return image;
    };
    const struct {
        const char* what;
        Bytes image;
        bool intact;
    } cases[] = {
        {"a blank volume", VolumeBuilder().build(), true},
        {"a chain back to its start", linked({17, 1}, {17, 15}), false},
        {"a link past the image", linked({17, 1}, {40, 0}), false},
        {"a link off the volume", linked({17, 1}, {17, 16}), false},
        {"a link through the volume table", linked({17, 1}, {17, 0}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenVolume open(c.image);
        EXPECT_EQ(open.volume.catalogIntact(), c.intact);
    }
    // Read as far as it goes: the entries before a link past the image are all there, and
    // the break is the fault a reader names.
    VolumeBuilder builder;
    for (int i = 1; i <= 8; ++i) builder.textFile(agatCodes("T" + std::to_string(i)), {0xC1});
    Bytes image = builder.build();
    image[imageByte({17, 14}, CATALOG_NEXT_TRACK)] = 40;
    OpenVolume past(image);
    EXPECT_EQ(past.volume.entries().size(), 8u);
    ASSERT_TRUE(past.volume.catalogBreak());
    EXPECT_EQ(past.volume.catalogBreak()->code, 100);
    EXPECT_EQ(past.volume.catalogBreak()->detail,
              "a link names track 40 sector 13, past the end of the image");
    EXPECT_FALSE(OpenVolume(builder.build()).volume.catalogBreak());
}

}  // namespace

namespace {

constexpr std::uint64_t VTOC_RECORD = 272;

std::uint64_t recordOf(SectorAddress address) {
    return 16 * std::uint64_t(address.track) + address.sector;
}

// A store writes what no entry names yet, then the map, then the entries, part 0's last, a
// barrier after each step and before the run ends. 20,481 bytes on a blank volume: part 0's
// list (1,15) and 80 data sectors (1,14) to (6,15), part 1's list (6,14) and data (6,13);
// both entries in the first catalog sector, (17,15), so they go out in one write.
TEST(VolumeWriteOrder, AStoreNamesItsSectorsOnlyOnceTheyAndTheMapAreOnTheMedium) {
    OpenVolume open(VolumeBuilder().build());
    ASSERT_EQ(changeOf(open.volume).storeText(agatCodes("LONG"), repeated('L', 20481), {}).outcome,
              StoreResult::Outcome::stored);
    EXPECT_EQ(open.text("LONG"), agatText(repeated('L', 20481)));
    open.volume.close();
    const std::vector<std::uint64_t>& writes = open.disk.writes;
    ASSERT_EQ(writes.size(), 85u);
    std::vector<std::uint64_t> dataAndLists(writes.begin(), writes.begin() + 83);
    std::sort(dataAndLists.begin(), dataAndLists.end());
    std::vector<std::uint64_t> expected;  // tracks 1 to 5 whole, and (6,13) to (6,15)
    for (std::uint64_t record = recordOf({1, 0}); record <= recordOf({5, 15}); ++record) {
        expected.push_back(record);
    }
    for (std::uint8_t sector : {13, 14, 15}) expected.push_back(recordOf({6, sector}));
    EXPECT_EQ(dataAndLists, expected);
    EXPECT_EQ(writes[83], VTOC_RECORD);
    EXPECT_EQ(writes[84], recordOf({17, 15}));  // LONG1 and LONG0 at once
    EXPECT_EQ(open.disk.barriers, (std::vector<std::size_t>{83, 84, 85}));
}

// A deletion takes the entries away before it frees their sectors; a rename or a lock writes
// part 0's catalog sector last; each catalog sector is on the medium before the next is
// written. LONG0 stands in (17,15), LONG1 in (17,14).
TEST(VolumeWriteOrder, DeletionsRenamesAndLocksChangePartZeroInTheSafeOrder) {
    const auto split = [] {
        VolumeBuilder builder;
        for (int i = 0; i < 6; ++i) builder.textFile(agatCodes("F" + std::to_string(i)), {});
        builder.textFile(agatCodes("LONG0"), agatCodes("PART0"));
        builder.textFile(agatCodes("LONG1"), agatCodes("PART1"));
        return builder.build();
    };
    const auto longText = [](Volume& volume) { return volume.find("LONG", {}).files.at(0); };
    {
        OpenVolume open(split());
        EXPECT_TRUE(changeOf(open.volume).remove({longText(open.volume)}, false).locked.empty());
        open.volume.close();
        EXPECT_EQ(open.disk.writes, (std::vector<std::uint64_t>{recordOf({17, 15}),
                                                                recordOf({17, 14}), VTOC_RECORD}));
        EXPECT_EQ(open.disk.barriers, (std::vector<std::size_t>{1, 2, 3}));
    }
    {
        OpenVolume open(split());
        EXPECT_EQ(changeOf(open.volume)
                      .rename(longText(open.volume), HostEncoding::utf8(), "SHORT")
                      .outcome,
                  RenameResult::Outcome::renamed);
        open.volume.close();
        EXPECT_EQ(open.disk.writes,
                  (std::vector<std::uint64_t>{recordOf({17, 14}), recordOf({17, 15})}));
        EXPECT_EQ(open.disk.barriers, (std::vector<std::size_t>{1, 2}));
    }
    {
        OpenVolume open(split());
        changeOf(open.volume).setLocked({longText(open.volume)}, true);
        open.volume.close();
        EXPECT_EQ(open.disk.writes,
                  (std::vector<std::uint64_t>{recordOf({17, 14}), recordOf({17, 15})}));
    }
}

// A replacement whose old and new entries share a catalog sector switches in one write of it,
// after the new data and the map, and frees the old sectors after that: a crash leaves the
// old text or the new. The new text stands where the old one stood; an old part beyond the
// new ones is marked deleted in the same write.
TEST(VolumeWriteOrder, AReplacementTakesTheOldTextsPlaceInOneCatalogWrite) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("A"), agatCodes("FIRST"));
    builder.textFile(agatCodes("NOTE0"), agatCodes(std::string(300, 'O')));
    builder.textFile(agatCodes("NOTE1"), agatCodes("OLD TAIL"));
    builder.textFile(agatCodes("B"), agatCodes("LAST"));
    OpenVolume open(builder.build());
    ASSERT_EQ(changeOf(open.volume)
                  .storeText(agatCodes("NOTE"), repeated('N', 10), {true, false})
                  .outcome,
              StoreResult::Outcome::stored);
    std::vector<std::string> names;
    for (const ListedEntry& entry : open.volume.entries()) {
        names.push_back(std::string(entry.name.begin(), entry.name.end()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"\xC1", "\xCE\xCF\xD4\xC5\xB0", "\xC2"}));
    EXPECT_EQ(open.text("NOTE"), agatText(repeated('N', 10)));
    EXPECT_EQ(open.text("A"), agatText(agatCodes("FIRST")));
    open.volume.close();
    const std::vector<std::uint64_t>& writes = open.disk.writes;
    ASSERT_EQ(writes.size(), 5u);
    EXPECT_EQ(writes[2], VTOC_RECORD);
    EXPECT_EQ(writes[3], recordOf({17, 15}));  // NOTE0 anew, NOTE1 deleted
    EXPECT_EQ(writes[4], VTOC_RECORD);         // the old sectors freed
    EXPECT_EQ(open.disk.barriers, (std::vector<std::size_t>{2, 3, 4, 5}));
}

// Parts whose entries stand in other catalog sectors than part 0's go out first, the highest
// first, and part 0's sector last, after a barrier: 6 entries taken, LONG0 and LONG1 stand in
// (17,15), LONG2 in (17,14).
TEST(VolumeWriteOrder, PartsInOtherCatalogSectorsGoOutBeforePartZero) {
    VolumeBuilder builder;
    for (int i = 0; i < 5; ++i) builder.textFile(agatCodes("F" + std::to_string(i)), {});
    OpenVolume open(builder.build());
    ASSERT_EQ(
        changeOf(open.volume).storeText(agatCodes("LONG"), repeated('L', 2 * 20480), {}).outcome,
        StoreResult::Outcome::stored);
    open.volume.close();
    const std::vector<std::uint64_t>& writes = open.disk.writes;
    ASSERT_GE(writes.size(), 3u);
    EXPECT_EQ(std::vector<std::uint64_t>(writes.end() - 3, writes.end()),
              (std::vector<std::uint64_t>{VTOC_RECORD, recordOf({17, 14}), recordOf({17, 15})}));
    const std::size_t n = writes.size();
    EXPECT_EQ(open.disk.barriers, (std::vector<std::size_t>{n - 3, n - 2, n - 1, n}));
}

}  // namespace

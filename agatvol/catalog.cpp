#include "catalog.h"

#include <algorithm>
#include <array>

#include "charset.h"
#include "disk_image.h"
#include "vtoc.h"

void writeCatalogEntry(SectorBuffer& sector, unsigned entryIndex, SectorAddress tsList,
                       FileTypeCode type, std::span<const std::uint8_t> name,
                       std::uint16_t sectorCount) {
    std::uint8_t* entry = sector.data() + catalogEntryOffset(entryIndex);
    entry[ENTRY_TS_LIST_TRACK] = tsList.track;
    entry[ENTRY_TS_LIST_SECTOR] = tsList.sector;
    entry[ENTRY_FILE_TYPE] = type;
    std::fill_n(entry + ENTRY_FILE_NAME, FILE_NAME_LENGTH, NAME_FILLER);
    std::copy_n(name.begin(), std::min(name.size(), FILE_NAME_LENGTH), entry + ENTRY_FILE_NAME);
    putU16le(entry, ENTRY_SECTOR_COUNT, sectorCount);
}

CatalogWalk::CatalogWalk(DiskImage& image, const Vtoc& vtoc, SectorBuffer& buffer)
    : chain_(image, vtoc.firstCatalogSector(), buffer) {}

bool CatalogWalk::next() {
    if (!chain_.next()) return false;
    // The address is given back in the part's own numbering, so a sector read through a
    // link such as (17, 16) is known by the place it was read from, (18, 0). A link whose
    // record lies beyond track 255 keeps its own form, which names the same record.
    current_ = chain_.current();
    const unsigned record = volumeRecord(current_);
    if (record / SECTORS_PER_TRACK <= 0xFF) {
        current_ = {std::uint8_t(record / SECTORS_PER_TRACK),
                    std::uint8_t(record % SECTORS_PER_TRACK)};
    }
    return true;
}

namespace {

using NameKey = std::array<std::uint8_t, FILE_NAME_LENGTH>;

template <typename Conversion>
NameKey makeNameKey(std::string_view name, Conversion convert) {
    NameKey key;
    key.fill(NAME_FILLER);
    const std::size_t length = std::min(name.size(), FILE_NAME_LENGTH);
    for (std::size_t i = 0; i < length; ++i) key[i] = convert(std::uint8_t(name[i]));
    return key;
}

std::optional<SectorAddress> findByKey(DiskImage& image, const Vtoc& vtoc, const NameKey& key,
                                       FileTypeCode type) {
    std::optional<SectorAddress> found;
    forEachLiveEntry(image, vtoc, [&](const CatalogEntry& entry) {
        const auto name = entry.fileName();
        if (entry.fileType() != type ||
            !std::equal(name.begin(), name.end(), key.begin(), key.end())) {
            return WalkStep::next;
        }
        found = entry.tsList();
        return WalkStep::stop;
    });
    return found;
}

}  // namespace

std::vector<ListedEntry> catalogEntries(DiskImage& image, const Vtoc& vtoc) {
    std::vector<ListedEntry> entries;
    forEachLiveEntry(image, vtoc, [&](const CatalogEntry& entry, CatalogSlot slot) {
        const auto name = entry.fileName();
        const auto end = std::find_if(name.rbegin(), name.rend(), [](std::uint8_t code) {
                             return code != NAME_FILLER;
                         }).base();
        entries.push_back({std::vector<std::uint8_t>(name.begin(), end), entry.fileType(),
                           entry.sectorCount(), entry.tsList(), slot});
        return WalkStep::next;
    });
    return entries;
}

std::optional<SectorAddress> findCatalogEntry(DiskImage& image, const Vtoc& vtoc,
                                              std::string_view name, FileTypeCode type) {
    const NameKey typed = makeNameKey(name, pcToAgatLookupChar);
    if (auto found = findByKey(image, vtoc, typed, type)) return found;
    // The importer stores small Cyrillic look-alike letters with their Cyrillic codes, while
    // the typed key turns them into Latin ones; look once more the importer's way.
    const NameKey stored = makeNameKey(name, pcToAgatChar);
    if (stored == typed) return std::nullopt;
    return findByKey(image, vtoc, stored, type);
}

std::optional<CatalogSlot> findFreeCatalogSlot(DiskImage& image, const Vtoc& vtoc,
                                               SectorBuffer& buffer) {
    std::optional<CatalogSlot> free;
    forEachCatalogEntry(image, vtoc, buffer, [&](const CatalogEntry& entry, CatalogSlot slot) {
        // A damaged chain can lead through the volume table itself; an entry written there
        // would overwrite the table, so it offers none.
        if (slot.sector == SectorAddress{CATALOG_TRACK, VTOC_SECTOR}) return WalkStep::next;
        if (!entry.neverUsed() && !entry.deleted()) return WalkStep::next;
        free = slot;
        return WalkStep::stop;
    });
    // Track 0 is the boot track and never holds the catalog: a table of contents that
    // names a first catalog sector there has an empty catalog, with no room in it.
    if (free && free->sector.track == 0) return std::nullopt;
    return free;
}

void changeCatalogEntries(
    DiskImage& image, const std::vector<CatalogSlot>& slots,
    const std::function<void(std::uint8_t* entry, std::size_t which)>& change) {
    std::vector<SectorAddress> sectors;
    for (const CatalogSlot& slot : slots) {
        if (std::find(sectors.begin(), sectors.end(), slot.sector) == sectors.end()) {
            sectors.push_back(slot.sector);
        }
    }
    for (SectorAddress at : sectors) {
        SectorBuffer sector;
        image.readSector(at, sector);
        for (std::size_t which = 0; which < slots.size(); ++which) {
            if (slots[which].sector == at) {
                change(sector.data() + catalogEntryOffset(slots[which].index), which);
            }
        }
        image.writeSector(at, sector);
    }
}

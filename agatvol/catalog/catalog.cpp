#include "catalog.h"

#include <algorithm>
#include <array>

#include "charset.h"
#include "disk_image.h"
#include "vtoc.h"

void writeCatalogEntry(SectorBuffer& sector, unsigned entryIndex, SectorAddress tsList,
                       FileTypeCode type, std::span<const std::uint8_t> name,
                       std::uint16_t sectorCount) {
    setCatalogEntry(sector.data() + catalogEntryOffset(entryIndex), tsList, type, name,
                    sectorCount);
}

void setCatalogEntry(std::uint8_t* entry, SectorAddress tsList, FileTypeCode type,
                     std::span<const std::uint8_t> name, std::uint16_t sectorCount) {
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
    // link such as (17, 16) is known by the place it was read from, (18, 0).
    current_ = recordAddress(chain_.current());
    return true;
}

bool CatalogEntry::looksLive() const {
    const SectorAddress list = tsList();
    const bool knownType = fileTypeLetter(typeWithoutLock(fileType())) != UNKNOWN_TYPE_LETTER;
    return list.track >= 1 && list.track < TRACKS_PER_VOLUME && list.sector < SECTORS_PER_TRACK &&
           knownType;
}

namespace {

// A typed name as the 30 bytes an entry holds it in, padded with the Agat blank: the
// extractor finds an entry by these bytes exactly, not by a name's key.
using PaddedName = std::array<std::uint8_t, FILE_NAME_LENGTH>;

template <typename Conversion>
PaddedName padName(std::string_view name, Conversion convert) {
    PaddedName key;
    key.fill(NAME_FILLER);
    const std::size_t length = std::min(name.size(), FILE_NAME_LENGTH);
    for (std::size_t i = 0; i < length; ++i) key[i] = convert(std::uint8_t(name[i]));
    return key;
}

std::optional<ListedEntry> findByKey(DiskImage& image, const Vtoc& vtoc, const PaddedName& key,
                                     FileTypeCode type) {
    std::optional<ListedEntry> found;
    forEachLiveEntry(image, vtoc, [&](const CatalogEntry& entry, CatalogSlot slot) {
        const auto name = entry.fileName();
        if (entry.fileType() != type ||
            !std::equal(name.begin(), name.end(), key.begin(), key.end())) {
            return WalkStep::next;
        }
        found = listedEntry(entry, slot);
        return WalkStep::stop;
    });
    return found;
}

}  // namespace

ListedEntry listedEntry(const CatalogEntry& entry, CatalogSlot slot) {
    const auto name = entry.fileName();
    const auto end = std::find_if(name.rbegin(), name.rend(), [](std::uint8_t code) {
                         return code != NAME_FILLER;
                     }).base();
    return {std::vector<std::uint8_t>(name.begin(), end), entry.fileType(), entry.sectorCount(),
            entry.tsList(), slot};
}

std::string counted(std::uint64_t count, const char* one, const char* several) {
    return std::to_string(count) + " " + (count == 1 ? one : several);
}

std::string sectorsText(unsigned sectors) {
    return counted(sectors, "sector", "sectors");
}

bool isTextEntry(const ListedEntry& entry) {
    return typeWithoutLock(entry.type) == FILE_TYPE_TEXT;
}

bool isLocked(const ListedEntry& entry) {
    return hasLockMark(entry.type);
}

std::optional<ListedEntry> findCatalogEntry(DiskImage& image, const Vtoc& vtoc,
                                            std::string_view name, FileTypeCode type) {
    const PaddedName typed = padName(name, pcToAgatLookupChar);
    if (auto found = findByKey(image, vtoc, typed, type)) return found;
    // The importer stores small Cyrillic look-alike letters with their Cyrillic codes, while
    // the typed key turns them into Latin ones; look once more the importer's way.
    const PaddedName stored = padName(name, pcToAgatChar);
    if (stored == typed) return std::nullopt;
    return findByKey(image, vtoc, stored, type);
}

std::optional<CatalogSlot> findFreeCatalogSlot(DiskImage& image, const Vtoc& vtoc,
                                               SectorBuffer& buffer) {
    std::optional<CatalogSlot> free;
    forEachCatalogEntry(image, vtoc, buffer, [&](const CatalogEntry& entry, CatalogSlot slot) {
        if (!offersRoom(entry, slot)) return WalkStep::next;
        free = slot;
        return WalkStep::stop;
    });
    if (free && endsRoom(*free)) return std::nullopt;
    return free;
}

// A damaged chain can lead through the volume table itself; an entry written there would
// overwrite the table, so it offers none.
bool offersRoom(const CatalogEntry& entry, CatalogSlot slot) {
    return (entry.neverUsed() || entry.deleted()) &&
           slot.sector != SectorAddress{CATALOG_TRACK, VTOC_SECTOR};
}

// Track 0 is the boot track and never holds the catalog: a table of contents that names a
// catalog sector there has no room from there on.
bool endsRoom(CatalogSlot freeSlot) {
    return freeSlot.sector.track == 0;
}

void changeCatalogEntries(DiskImage& image, const std::vector<CatalogSlot>& slots,
                          const std::function<void(std::uint8_t* entry, std::size_t which)>& change,
                          CatalogWriteOrder order) {
    std::vector<SectorAddress> sectors;
    for (const CatalogSlot& slot : slots) {
        if (std::find(sectors.begin(), sectors.end(), slot.sector) == sectors.end()) {
            sectors.push_back(slot.sector);
        }
    }
    if (order == CatalogWriteOrder::firstPlaceLast && !sectors.empty()) {
        std::rotate(sectors.begin(), sectors.begin() + 1, sectors.end());
    }
    for (SectorAddress at : sectors) {
        // One sector's change is on the medium before the next is written, so that a power
        // cut cannot keep the later sector's and lose the earlier's.
        if (at != sectors.front()) image.barrier();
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

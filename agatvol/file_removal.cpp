/*
 * Works out which sectors become free when catalog entries are removed, and carries the removal
 * out. Both public functions rest on sectorsToFree, which follows the track/sector lists of every
 * entry and holds back what the volume structure or a remaining entry still uses.
 * sectorsFreedByRemoving only counts the result, while removeEntries writes the deleted marks
 * first and the volume table last.
 */
#include "file_removal.h"

#include <algorithm>
#include <set>

#include "disk_image.h"
#include "ts_list.h"
#include "visited_records.h"
#include "vtoc.h"

namespace {

// The range tests come first, so recordIndex is asked only about addresses within the volume's
// geometry; the last test drops sectors beyond the end of the image.
bool readable(const DiskImage& image, SectorAddress address) {
    return address.track < TRACKS_PER_VOLUME && address.sector < SECTORS_PER_TRACK &&
           image.recordIndex(address) < image.recordCount();
}

// The sectors of a file that lie on the volume: its lists and the data they name.
void addSectorsOf(DiskImage& image, SectorAddress firstList, std::set<unsigned>& sectors) {
    VisitedRecords visited;
    SectorBuffer list;
    // Track 0 ends the chain, and a list met a second time stops it too, so a chain that loops
    // back cannot run forever. The step reads the link from the list the body has just loaded.
    for (SectorAddress at = firstList;
         at.track != 0 && readable(image, at) && visited.firstVisit(at);
         at = {list[TS_LIST_NEXT_TRACK], list[TS_LIST_NEXT_SECTOR]}) {
        sectors.insert(volumeRecord(at));
        image.readSector(at, list);
        for (unsigned pair = 0; pair < PAIRS_PER_LIST; ++pair) {
            const SectorAddress data = tsListPair(list, pair);
            // A pair with track 0 is skipped rather than taken as the end, so pairs after a hole
            // still count.
            if (data.track != 0 && readable(image, data)) sectors.insert(volumeRecord(data));
        }
    }
}

// What must stay in use whatever is removed: the volume table and the catalog chain.
void addVolumeStructure(DiskImage& image, const Vtoc& vtoc, std::set<unsigned>& sectors) {
    sectors.insert(volumeRecord({CATALOG_TRACK, VTOC_SECTOR}));
    VisitedRecords visited;
    SectorBuffer catalog;
    for (SectorAddress at = vtoc.firstCatalogSector();
         at.track != 0 && readable(image, at) && visited.firstVisit(at);
         at = {catalog[CATALOG_NEXT_TRACK], catalog[CATALOG_NEXT_SECTOR]}) {
        sectors.insert(volumeRecord(at));
        image.readSector(at, catalog);
    }
}

// Bit n stands for sector n of the track: with 16 sectors to a track, record 35 is track 2, sector
// 3, and its bit is 0x0008.
std::uint16_t freeBitOf(unsigned record) {
    return std::uint16_t(1u << (record % SECTORS_PER_TRACK));
}

bool markedFree(const Vtoc& vtoc, unsigned record) {
    return vtoc.freeSectorBits(record / SECTORS_PER_TRACK) & freeBitOf(record);
}

// The sectors only the removed entries use, as volume record numbers.
std::set<unsigned> sectorsToFree(DiskImage& image, const Vtoc& vtoc,
                                 const std::vector<ListedEntry>& catalog,
                                 const std::vector<const ListedEntry*>& removed) {
    std::set<unsigned> freed, kept;
    addVolumeStructure(image, vtoc, kept);
    for (const ListedEntry& entry : catalog) {
        // Entries are matched by address, so `removed` must point into this very `catalog`; a
        // pointer to an equal copy would leave the entry's sectors among the kept ones.
        const bool goes = std::find(removed.begin(), removed.end(), &entry) != removed.end();
        addSectorsOf(image, entry.tsList, goes ? freed : kept);
    }
    // A sector shared by a removed and a remaining entry is in both sets and must stay in use, or
    // a later write could overwrite the remaining file.
    for (unsigned record : kept) freed.erase(record);
    return freed;
}

}  // namespace

std::size_t sectorsFreedByRemoving(DiskImage& image, const Vtoc& vtoc,
                                   const std::vector<ListedEntry>& catalog,
                                   const std::vector<const ListedEntry*>& removed) {
    std::size_t count = 0;
    for (unsigned record : sectorsToFree(image, vtoc, catalog, removed)) {
        // A sector the table already shows as free adds no room, so it is not counted.
        if (!markedFree(vtoc, record)) ++count;
    }
    return count;
}

void removeEntries(DiskImage& image, Vtoc& vtoc, const std::vector<ListedEntry>& catalog,
                   const std::vector<const ListedEntry*>& removed) {
    const std::set<unsigned> freed = sectorsToFree(image, vtoc, catalog, removed);
    // The deleted marks, one write for each catalog sector they are in.
    std::vector<SectorAddress> catalogSectors;
    for (const ListedEntry* entry : removed) {
        if (std::find(catalogSectors.begin(), catalogSectors.end(), entry->slot.sector) ==
            catalogSectors.end()) {
            catalogSectors.push_back(entry->slot.sector);
        }
    }
    for (SectorAddress at : catalogSectors) {
        SectorBuffer sector;
        image.readSector(at, sector);
        for (const ListedEntry* entry : removed) {
            if (entry->slot.sector == at) {
                // Only this byte of the entry changes; the sector was read first so that its other
                // entries and its link are written back as they were.
                sector[catalogEntryOffset(entry->slot.index) + ENTRY_TS_LIST_TRACK] = ENTRY_DELETED;
            }
        }
        image.writeSector(at, sector);
    }
    for (unsigned record : freed) {
        const unsigned track = record / SECTORS_PER_TRACK;
        // The bit is added to those already set, which keeps the track's other free sectors free.
        // The caller's `vtoc` is updated as well.
        vtoc.setFreeSectorBits(track, vtoc.freeSectorBits(track) | freeBitOf(record));
    }
    // Written after the marks: if the work stops in between, sectors stay in use without an owner
    // instead of being free while an entry still names them.
    writeVtoc(image, vtoc);
}

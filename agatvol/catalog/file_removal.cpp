#include "file_removal.h"

#include "disk_image.h"
#include "volume_usage.h"
#include "vtoc.h"

namespace {

SectorAddress addressOf(unsigned record) {
    return {std::uint8_t(record / SECTORS_PER_TRACK), std::uint8_t(record % SECTORS_PER_TRACK)};
}

}  // namespace

std::size_t sectorsFreedByRemoving(const VolumeUsage& usage,
                                   const std::vector<CatalogSlot>& removed) {
    std::size_t count = 0;
    for (unsigned record : usage.usedOnlyBy(removed)) {
        if (record < SECTORS_PER_VOLUME) ++count;
    }
    return count;
}

void removeEntries(DiskImage& image, Vtoc& vtoc, const VolumeUsage& usage,
                   const std::vector<CatalogSlot>& removed) {
    const std::set<unsigned> freed = usage.usedOnlyBy(removed);
    changeCatalogEntries(image, removed, [](std::uint8_t* entry, std::size_t) {
        entry[ENTRY_TS_LIST_TRACK] = ENTRY_DELETED;
    });
    freeSectors(image, vtoc, freed);
}

void freeSectors(DiskImage& image, Vtoc& vtoc, const std::set<unsigned>& records) {
    // The entries are gone from the medium before their sectors are free in the map, so that
    // a crash between the two leaves unused sectors in use, never a file on free ones.
    image.barrier();
    for (unsigned record : records) vtoc.markFree(addressOf(record));
    writeVtoc(image, vtoc);
}

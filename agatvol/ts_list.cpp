/*
 * Reads and fills track/sector lists, the sectors that name a file's data sectors as pairs of
 * bytes, and follows a chain of such lists to gather the addresses in order.
 */
#include "ts_list.h"

#include "disk_image.h"
#include "visited_records.h"

SectorAddress tsListPair(const SectorBuffer& list, unsigned pairIndex) {
    // A pair takes two bytes, track then sector, so pair 3 starts 6 bytes past TS_LIST_FIRST_PAIR.
    const std::size_t offset = TS_LIST_FIRST_PAIR + 2 * std::size_t(pairIndex);
    return {list[offset], list[offset + 1]};
}

void setTsListPair(SectorBuffer& list, unsigned pairIndex, SectorAddress data) {
    const std::size_t offset = TS_LIST_FIRST_PAIR + 2 * std::size_t(pairIndex);
    list[offset] = data.track;
    list[offset + 1] = data.sector;
}

unsigned countDataSectors(const SectorBuffer& list) {
    unsigned count = 0;
    for (unsigned pair = 0; pair < PAIRS_PER_LIST; ++pair) {
        if (tsListPair(list, pair).track != 0) ++count;
    }
    return count;
}

std::vector<SectorAddress> readDataSectorAddresses(DiskImage& image, SectorAddress firstList) {
    std::vector<SectorAddress> sectors;
    VisitedRecords visited;
    SectorBuffer list;
    // A list met a second time ends the walk, so a chain that loops back still comes to an end.
    for (SectorAddress at = firstList; visited.firstVisit(at);) {
        image.readSector(at, list);
        const unsigned count = countDataSectors(list);
        for (unsigned pair = 0; pair < count; ++pair) sectors.push_back(tsListPair(list, pair));
        at = {list[TS_LIST_NEXT_TRACK], list[TS_LIST_NEXT_SECTOR]};
        if (at.track == 0) break;
    }
    return sectors;
}

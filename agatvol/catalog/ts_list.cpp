/*
 * Reads and writes the pairs of a list sector, and builds on them the whole address array of a
 * file, from which texts are then read in order.
 */
#include "ts_list.h"

#include "agat_text.h"
#include "disk_image.h"
#include "sector_chain.h"

SectorAddress tsListPair(const SectorBuffer& list, unsigned pairIndex) {
    // Pair 0 lies at bytes 12 and 13, pair 121 at 254 and 255; pairIndex must stay below 122, or
    // the offset runs past the sector.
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
    SectorBuffer list;
    std::size_t listed = 0;  // up to the last nonempty pair
    for (SectorChain chain(image, firstList, list); chain.next();) {
        for (unsigned pair = 0; pair < PAIRS_PER_LIST; ++pair) {
            sectors.push_back(tsListPair(list, pair));
            if (!isHole(sectors.back())) listed = sectors.size();
        }
    }
    // Pairs 0 and 2 set in a lone list make listed 3: pair 1 stays as a hole and the 119 empty
    // pairs after are cut.
    sectors.resize(listed);
    return sectors;
}

void forEachTextPiece(DiskImage& image, std::span<const SectorAddress> firstLists,
                      const std::function<void(std::span<const std::uint8_t>)>& piece,
                      const SectorProgress& progress) {
    std::vector<SectorAddress> sectors;
    for (SectorAddress list : firstLists) {
        const std::vector<SectorAddress> listed = readDataSectorAddresses(image, list);
        // Each part comes without its trailing empty pairs, so the next part's first pair directly
        // follows its last data sector.
        sectors.insert(sectors.end(), listed.begin(), listed.end());
    }
    SectorBuffer data;
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        if (progress) progress(i + 1, sectors.size());
        if (isHole(sectors[i])) continue;  // no text there
        image.readSector(sectors[i], data);
        piece(untilTextEnd(data));
    }
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sector.h"

class DiskImage;

// A track/sector list: the file's data sectors in order, 122 pairs to a list, and a link
// to a further list for longer files.
constexpr std::size_t TS_LIST_NEXT_TRACK = 1;  // 0: no further list
constexpr std::size_t TS_LIST_NEXT_SECTOR = 2;
constexpr std::size_t TS_LIST_SECTOR_OFFSET = 5;
constexpr std::size_t TS_LIST_FIRST_PAIR = 12;
constexpr unsigned PAIRS_PER_LIST = 122;
static_assert(TS_LIST_FIRST_PAIR + 2 * PAIRS_PER_LIST == 256);

SectorAddress tsListPair(const SectorBuffer& list, unsigned pairIndex);
void setTsListPair(SectorBuffer& list, unsigned pairIndex, SectorAddress data);

// The number of pairs whose track is not 0, over all 122: an empty pair does not end the
// count.
unsigned countDataSectors(const SectorBuffer& list);

// The data sectors of a file, list by list along the chain of lists, every pair up to the
// file's last nonempty one: an empty pair before it is a hole (see isHole), which a reader
// takes as a sector of zeros, never as the boot sector its address would name. A list whose
// link has track 0 ends the chain; so does a link back to a list already read.
std::vector<SectorAddress> readDataSectorAddresses(DiskImage& image, SectorAddress firstList);

// Whether a data sector readDataSectorAddresses gives is a hole: its pair is empty.
constexpr bool isHole(SectorAddress data) {
    return data.track == 0;
}

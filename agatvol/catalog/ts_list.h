#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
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

// Called before each data sector of a text is read, with its number (from 1) and the count of
// all of them, so that the progress a reader shows reaches the sector a fault stops at.
using SectorProgress = std::function<void(std::uint64_t sector, std::uint64_t sectors)>;

// The Agat codes of a text stored under these track/sector lists, one after the other (the
// parts of a split text), handed over piece by piece in order: each data sector up to its
// first 0x00, line ends as 0x8D. Every list is read before the first data sector, since the
// progress counts the sectors of all of them.
void forEachTextPiece(DiskImage& image, std::span<const SectorAddress> firstLists,
                      const std::function<void(std::span<const std::uint8_t>)>& piece,
                      const SectorProgress& progress = {});

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "geometry.h"
#include "sector.h"
#include "used_sectors.h"

class DiskImage;

// The volume table of contents, sector (17, 0). The programs interpret the catalog
// address, the title and the free map; every other byte is carried along as read.
constexpr std::size_t VTOC_CATALOG_TRACK = 0x01;
constexpr std::size_t VTOC_CATALOG_SECTOR = 0x02;
constexpr std::size_t VTOC_VOLUME_NUMBER = 0x06;
constexpr std::size_t VTOC_TITLE = 0x08;  // up to the first 0x00 or 0x8D, at most to the end
constexpr std::size_t VTOC_PAIRS_PER_LIST = 0x27;
constexpr std::size_t VTOC_LAST_ALLOCATED_TRACK = 0x30;
constexpr std::size_t VTOC_ALLOCATION_DIRECTION = 0x31;
constexpr std::size_t VTOC_TRACKS_PER_VOLUME = 0x34;
constexpr std::size_t VTOC_SECTORS_PER_TRACK = 0x35;
constexpr std::size_t VTOC_BYTES_PER_SECTOR = 0x36;
constexpr std::size_t VTOC_FREE_MAP = 0x38;  // one 4-byte entry per track
constexpr std::size_t FREE_MAP_ENTRY_SIZE = 4;
constexpr std::size_t VTOC_FREE_MAP_END = VTOC_FREE_MAP + TRACKS_PER_VOLUME * FREE_MAP_ENTRY_SIZE;
static_assert(VTOC_BYTES_PER_SECTOR + 2 == VTOC_FREE_MAP && VTOC_FREE_MAP_END == 0xC4);

// The importer's track from which the next free-sector search starts. It only moves up:
// nothing frees a sector during a run, so the tracks below it have none left.
struct AllocationCursor {
    std::uint8_t track = 0;
};

struct Vtoc {
    SectorBuffer bytes{};

    SectorAddress firstCatalogSector() const {
        return {bytes[VTOC_CATALOG_TRACK], bytes[VTOC_CATALOG_SECTOR]};
    }
    std::span<const std::uint8_t> title() const;

    // Bit n set: sector n of the track is free.
    std::uint16_t freeSectorBits(unsigned track) const;
    void setFreeSectorBits(unsigned track, std::uint16_t bits);

    bool isFree(SectorAddress address) const;
    void markFree(SectorAddress address);
    void markUsed(SectorAddress address);

    std::uint16_t countFreeSectors() const;
    // The free sectors that nothing in `used` names, off the reserved tracks: those a writer
    // may hand out.
    std::uint16_t countAllocatable(const UsedSectors& used) const;
    // Takes the next sector that the map calls free and `used` does not hold, track by track
    // upward from the cursor and from sector 15 down within a track, the boot track and the
    // catalog track passed over whatever the map says of them. A sector the map calls free
    // that a file still uses is passed over and left as the map has it. When none is left,
    // nothing changes and the result is false.
    bool allocateSector(AllocationCursor& cursor, SectorAddress& address, const UsedSectors& used);

  private:
    std::uint16_t allocatableBits(unsigned track, const UsedSectors& used) const;
};

Vtoc readVtoc(DiskImage& image);
void writeVtoc(DiskImage& image, const Vtoc& vtoc);

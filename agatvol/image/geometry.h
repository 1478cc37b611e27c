#pragma once

#include <cstddef>
#include <cstdint>

// An Agat volume is fixed: nothing on the disk says otherwise, and nothing is read to
// find out. An image file holds one volume, or two one behind the other.
constexpr unsigned TRACKS_PER_VOLUME = 35;
constexpr unsigned SECTORS_PER_TRACK = 16;
constexpr std::size_t SECTOR_SIZE = 256;
constexpr unsigned SECTORS_PER_VOLUME = TRACKS_PER_VOLUME * SECTORS_PER_TRACK;
constexpr std::size_t BYTES_PER_VOLUME = SECTORS_PER_VOLUME * SECTOR_SIZE;
static_assert(SECTORS_PER_VOLUME == 560 && BYTES_PER_VOLUME == 143360);

// Track 17 holds the volume table of contents (sector 0) and the catalog.
constexpr std::uint8_t CATALOG_TRACK = 17;
constexpr std::uint8_t VTOC_SECTOR = 0;
// Track 0 holds the boot code, which no catalog names.
constexpr std::uint8_t BOOT_TRACK = 0;

// No writer hands out a sector of the boot track or the catalog track, whatever the free map
// says: a list placed on track 0 would read as an entry never used and end the catalog there,
// and the catalog track is where the catalog grows and where entries the chain no longer
// reaches still lie.
constexpr bool isReservedTrack(unsigned track) {
    return track == BOOT_TRACK || track == CATALOG_TRACK;
}

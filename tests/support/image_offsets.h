#pragma once

#include <cstddef>

#include "catalog_layout.h"
#include "geometry.h"
#include "sector.h"
#include "ts_list.h"
#include "vtoc.h"

// Where a byte of an image lies, for the tests that damage an image or read one of its bytes
// directly: a sector and the offset of a field in it, so that a table of damage reads "the
// volume table's catalog link" or "a byte of the free map" where it would otherwise read
// 272 * 256 + 1. The fields are the library's own names; the values a test writes there
// stay written out in the test.

// A byte of a sector of volume 1 of the image, or of volume 2 of an image of two.
constexpr std::size_t imageByte(SectorAddress sector, std::size_t offset, unsigned volume = 1) {
    return (std::size_t(volume - 1) * SECTORS_PER_VOLUME + volumeRecord(sector)) * SECTOR_SIZE +
           offset;
}

// The first byte of a sector: where it starts in the image.
constexpr std::size_t sectorStart(SectorAddress sector, unsigned volume = 1) {
    return imageByte(sector, 0, volume);
}

constexpr SectorAddress VTOC_ADDRESS = {CATALOG_TRACK, VTOC_SECTOR};

// A field of the volume table.
constexpr std::size_t vtocByte(std::size_t field, unsigned volume = 1) {
    return imageByte(VTOC_ADDRESS, field, volume);
}

// A track's entry in the free map, as an offset in the volume table: byte 0 holds the bits
// of sectors 15..8, byte 1 those of sectors 7..0, bytes 2 and 3 nothing.
constexpr std::size_t freeMapEntry(unsigned track) {
    return VTOC_FREE_MAP + FREE_MAP_ENTRY_SIZE * track;
}

// The byte of the free map in the image that holds a sector's bit.
constexpr std::size_t freeMapByte(SectorAddress sector, unsigned volume = 1) {
    return vtocByte(freeMapEntry(sector.track) + (sector.sector >= 8 ? 0 : 1), volume);
}

// A field of entry `slot` (0-6) of a catalog sector, as an offset in the sector.
constexpr std::size_t catalogEntryField(unsigned slot, std::size_t field) {
    return catalogEntryOffset(slot) + field;
}

// The same field in the image, for catalog sector (17, catalogSector).
constexpr std::size_t catalogEntryByte(std::uint8_t catalogSector, unsigned slot,
                                       std::size_t field) {
    return imageByte({CATALOG_TRACK, catalogSector}, catalogEntryField(slot, field));
}

// The track byte of pair `pair` (0-121) of a track/sector list, as an offset in the list;
// the sector byte follows it.
constexpr std::size_t tsListPairTrack(unsigned pair) {
    return TS_LIST_FIRST_PAIR + 2 * std::size_t(pair);
}
constexpr std::size_t tsListPairSector(unsigned pair) {
    return tsListPairTrack(pair) + 1;
}

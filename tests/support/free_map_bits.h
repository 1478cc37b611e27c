#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The free map of an Agat volume, read the way the format lays it out and written here
// apart from the programs' own code, so that the tests judge the programs by it instead
// of agreeing with them.
//
// A volume is 560 records of 256 bytes, record 16 * track + sector of its first. Its
// volume table is record 272 (track 17, sector 0), and the free map in it starts at byte
// 0x38 with four bytes per track: byte 0 holds sectors 15..8, byte 1 sectors 7..0, and
// bit (sector % 8) set means the sector is free. Bytes 2 and 3 are not used.

inline constexpr std::size_t VOLUME_RECORDS = 560;
inline constexpr std::size_t VOLUME_TABLE_RECORD = 272;
inline constexpr std::size_t FREE_MAP_OFFSET = 0x38;

// Where a sector's bit lies in the volume table.
struct FreeMapBit {
    std::size_t byte;  // offset in the volume table
    std::uint8_t mask;
};

constexpr FreeMapBit freeMapBit(unsigned track, unsigned sector) {
    return {FREE_MAP_OFFSET + 4 * track + (sector >= 8 ? 0 : 1), std::uint8_t(1u << (sector % 8))};
}

// Whether the map in a volume table's 256 bytes marks the sector free.
inline bool markedFree(const std::uint8_t* volumeTable, unsigned track, unsigned sector) {
    const FreeMapBit bit = freeMapBit(track, sector);
    return (volumeTable[bit.byte] & bit.mask) != 0;
}

// Whether a record of the image is marked free in the map of the volume that starts at
// record `volumeStart`: false for a record outside that volume, and false when the image
// is too short to hold the volume's table.
inline bool recordMarkedFree(const std::vector<std::uint8_t>& image, std::size_t volumeStart,
                             std::uint64_t record) {
    const std::size_t table = (volumeStart + VOLUME_TABLE_RECORD) * 256;
    if (record < volumeStart || record >= volumeStart + VOLUME_RECORDS) return false;
    if (table + 256 > image.size()) return false;
    const std::size_t relative = record - volumeStart;
    return markedFree(image.data() + table, unsigned(relative / 16), unsigned(relative % 16));
}

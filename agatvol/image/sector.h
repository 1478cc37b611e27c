#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "geometry.h"

// The unit of every transfer to and from an image.
using SectorBuffer = std::array<std::uint8_t, SECTOR_SIZE>;

// Track 0-34 and sector 0-15 on a well-formed volume; links read from a disk may hold
// any byte values, and positions are computed from them all the same.
struct SectorAddress {
    std::uint8_t track = 0;
    std::uint8_t sector = 0;
    friend bool operator==(const SectorAddress&, const SectorAddress&) = default;
};

// Whether an address names a sector of the volume as the volume is laid out; a link read
// from a disk may name any other.
constexpr bool onVolume(SectorAddress address) {
    return address.track < TRACKS_PER_VOLUME && address.sector < SECTORS_PER_TRACK;
}

// The record of a sector within its volume: 16 to a track, no interleave and no range check,
// so a sector number of 16 or more names the record the formula gives.
constexpr unsigned volumeRecord(SectorAddress address) {
    return SECTORS_PER_TRACK * address.track + address.sector;
}

// The same record named as track and sector of the volume: a link such as (17, 16) names
// the record (18, 0) does. A record beyond track 255 keeps the form it was named by.
constexpr SectorAddress recordAddress(SectorAddress address) {
    const unsigned record = volumeRecord(address);
    if (record / SECTORS_PER_TRACK > 0xFF) return address;
    return {std::uint8_t(record / SECTORS_PER_TRACK), std::uint8_t(record % SECTORS_PER_TRACK)};
}

// Numbers of more than one byte are little-endian on the volume (the free map aside).
inline std::uint16_t getU16le(const std::uint8_t* bytes, std::size_t offset) {
    return std::uint16_t(bytes[offset] | (bytes[offset + 1] << 8));
}

inline void putU16le(std::uint8_t* bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = std::uint8_t(value & 0xFF);
    bytes[offset + 1] = std::uint8_t(value >> 8);
}

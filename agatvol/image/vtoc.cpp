#include "vtoc.h"

#include <algorithm>
#include <bit>

#include "agat_text.h"
#include "disk_image.h"

namespace {

constexpr SectorAddress VTOC_ADDRESS{CATALOG_TRACK, VTOC_SECTOR};

std::size_t freeMapEntry(unsigned track) {
    return VTOC_FREE_MAP + FREE_MAP_ENTRY_SIZE * track;
}

}  // namespace

std::span<const std::uint8_t> Vtoc::title() const {
    const auto start = bytes.begin() + VTOC_TITLE;
    const auto end = std::find_if(start, bytes.end(), [](std::uint8_t code) {
        return code == AGAT_TEXT_END || code == AGAT_LINE_END;
    });
    return {start, end};
}

// Byte 0 of an entry holds sectors 15..8 and byte 1 sectors 7..0: high byte first, the
// reverse of every other number on the volume. Bytes 2 and 3 are never touched.
std::uint16_t Vtoc::freeSectorBits(unsigned track) const {
    const std::size_t entry = freeMapEntry(track);
    return std::uint16_t(bytes[entry] << 8 | bytes[entry + 1]);
}

void Vtoc::setFreeSectorBits(unsigned track, std::uint16_t bits) {
    const std::size_t entry = freeMapEntry(track);
    bytes[entry] = std::uint8_t(bits >> 8);
    bytes[entry + 1] = std::uint8_t(bits & 0xFF);
}

namespace {

std::uint16_t bitOf(SectorAddress address) {
    return std::uint16_t(1u << address.sector);
}

}  // namespace

// The map covers the volume only: a sector off it is never free and is never marked.
bool Vtoc::isFree(SectorAddress address) const {
    return onVolume(address) && (freeSectorBits(address.track) & bitOf(address)) != 0;
}

void Vtoc::markFree(SectorAddress address) {
    if (onVolume(address)) {
        setFreeSectorBits(address.track, freeSectorBits(address.track) | bitOf(address));
    }
}

void Vtoc::markUsed(SectorAddress address) {
    if (onVolume(address)) {
        setFreeSectorBits(address.track,
                          std::uint16_t(freeSectorBits(address.track) & ~bitOf(address)));
    }
}

std::uint16_t Vtoc::countFreeSectors() const {
    unsigned count = 0;
    for (unsigned track = 0; track < TRACKS_PER_VOLUME; ++track) {
        count += unsigned(std::popcount(freeSectorBits(track)));
    }
    return std::uint16_t(count);
}

// The sectors of a track a writer may take: free in the map, named by nothing, and not on
// a reserved track.
std::uint16_t Vtoc::allocatableBits(unsigned track, const UsedSectors& used) const {
    if (isReservedTrack(track)) return 0;
    return std::uint16_t(freeSectorBits(track) & ~used.trackBits(track));
}

std::uint16_t Vtoc::countAllocatable(const UsedSectors& used) const {
    unsigned count = 0;
    for (unsigned track = 0; track < TRACKS_PER_VOLUME; ++track) {
        count += unsigned(std::popcount(allocatableBits(track, used)));
    }
    return std::uint16_t(count);
}

bool Vtoc::allocateSector(AllocationCursor& cursor, SectorAddress& address,
                          const UsedSectors& used) {
    for (unsigned track = cursor.track; track < TRACKS_PER_VOLUME; ++track) {
        const std::uint16_t bits = allocatableBits(track, used);
        if (bits == 0) continue;
        const int sector = 15 - std::countl_zero(bits);
        address = {std::uint8_t(track), std::uint8_t(sector)};
        markUsed(address);
        cursor.track = std::uint8_t(track);
        return true;
    }
    return false;
}

Vtoc readVtoc(DiskImage& image) {
    Vtoc vtoc;
    image.readSector(VTOC_ADDRESS, vtoc.bytes);
    return vtoc;
}

void writeVtoc(DiskImage& image, const Vtoc& vtoc) {
    image.writeSector(VTOC_ADDRESS, vtoc.bytes);
}

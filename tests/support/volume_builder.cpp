/*
 * Lays out a volume as 560 sectors in memory and joins them into an image. The constructor writes
 * the table of contents and the catalog chain; after that, file takes sectors through allocate,
 * which clears their bits in the free map, and records itself through entry, which takes the next
 * slot. Sector contents are the only record of what is in use, apart from the count of catalog
 * slots. Calls may be chained, and their order decides where files and entries land.
 */
#include "volume_builder.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "free_map_bits.h"

namespace {

constexpr unsigned VOLUME_SECTORS = 560;
constexpr unsigned CATALOG_SECTORS = 15;
constexpr unsigned ENTRIES_PER_SECTOR = 7;

// Track 17, sector 0 is index 16 * 17 + 0 = 272.
unsigned indexOf(SectorAddress address) {
    return 16u * address.track + address.sector;
}

}  // namespace

void writeBytesToFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<std::uint8_t> agatCodes(std::string_view ascii) {
    std::vector<std::uint8_t> codes;
    // Setting bit 7 turns 'A', 0x41, into 0xC1.
    for (char c : ascii) codes.push_back(std::uint8_t(c) | 0x80);
    return codes;
}

VolumeBuilder::VolumeBuilder() : sectors_(VOLUME_SECTORS) {
    SectorBuffer& vtoc = sector({17, 0});
    vtoc[0x01] = 17;
    vtoc[0x02] = 15;
    vtoc[0x06] = 0xFE;
    vtoc[0x27] = 122;
    vtoc[0x30] = 17;
    vtoc[0x31] = 1;
    vtoc[0x34] = 35;
    vtoc[0x35] = 16;
    vtoc[0x37] = 1;
    for (unsigned track = 1; track < 35; ++track) {
        // Tracks 0 and 17 keep zero bits, so allocate never hands them out. The other 33 tracks
        // get 16 free sectors each, 528 in all.
        if (track == 17) continue;
        vtoc[0x38 + 4 * track] = 0xFF;
        vtoc[0x39 + 4 * track] = 0xFF;
    }
    // The loop stops at sector 2, so sector 1 keeps a zero link, which ends the chain.
    for (unsigned s = 15; s >= 2; --s) {
        sector({17, std::uint8_t(s)})[1] = 17;
        sector({17, std::uint8_t(s)})[2] = std::uint8_t(s - 1);
    }
}

SectorBuffer& VolumeBuilder::sector(SectorAddress address) {
    return sectors_.at(indexOf(address));
}

SectorAddress VolumeBuilder::allocate() {
    SectorBuffer& vtoc = sector({17, 0});
    for (unsigned track = 0; track < 35; ++track) {
        for (int s = 15; s >= 0; --s) {
            const FreeMapBit bit = freeMapBit(track, unsigned(s));
            // A set bit means free. Clearing it here is what keeps the next call from returning
            // the same sector.
            if (vtoc[bit.byte] & bit.mask) {
                vtoc[bit.byte] &= std::uint8_t(~bit.mask);
                return {std::uint8_t(track), std::uint8_t(s)};
            }
        }
    }
    throw std::runtime_error("volume full");
}

VolumeBuilder& VolumeBuilder::title(const std::vector<std::uint8_t>& agatTitle) {
    SectorBuffer& vtoc = sector({17, 0});
    std::copy(agatTitle.begin(), agatTitle.end(), vtoc.begin() + 8);
    return *this;
}

std::uint8_t* VolumeBuilder::nextSlot() {
    if (slotsUsed_ >= CATALOG_SECTORS * ENTRIES_PER_SECTOR)
        throw std::runtime_error("catalog full");
    // Slots fill from sector 15 down: with 9 used, the next is entry 2 of sector 14, at byte 11 +
    // 35 * 2 = 81.
    const unsigned catalogSector = 15 - slotsUsed_ / ENTRIES_PER_SECTOR;
    const unsigned entry = slotsUsed_ % ENTRIES_PER_SECTOR;
    ++slotsUsed_;
    return sector({17, std::uint8_t(catalogSector)}).data() + 11 + 35 * entry;
}

VolumeBuilder& VolumeBuilder::entry(const std::vector<std::uint8_t>& name, std::uint8_t type,
                                    SectorAddress tsList, std::uint16_t sectorCount) {
    std::uint8_t* slot = nextSlot();
    slot[0] = tsList.track;
    slot[1] = tsList.sector;
    slot[2] = type;
    // Short names are padded with 0xA0, a space with bit 7 set, and names over 30 bytes are cut.
    std::fill(slot + 3, slot + 33, 0xA0);
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 30), slot + 3);
    slot[33] = std::uint8_t(sectorCount & 0xFF);
    slot[34] = std::uint8_t(sectorCount >> 8);
    return *this;
}

VolumeBuilder& VolumeBuilder::deletedEntry(const std::vector<std::uint8_t>& name) {
    // A track byte of 0xFF marks the entry as deleted, but it still takes up a slot.
    return entry(name, 0x00, {0xFF, 0x01}, 1);
}

VolumeBuilder& VolumeBuilder::textFile(const std::vector<std::uint8_t>& name,
                                       const std::vector<std::uint8_t>& agatText,
                                       std::uint8_t type) {
    // The text always ends with a 0x00 inside its last sector.
    std::vector<std::uint8_t> ended = agatText;
    ended.push_back(0x00);
    return file(name, type, ended);
}

VolumeBuilder& VolumeBuilder::file(const std::vector<std::uint8_t>& name, std::uint8_t type,
                                   const std::vector<std::uint8_t>& bytes) {
    const std::size_t dataSectors = std::max<std::size_t>(1, (bytes.size() + 255) / 256);
    // The list sector is taken before the data, so a first file has its list at (1,15) and its
    // data from (1,14) on.
    SectorAddress list = allocate();
    entry(name, type, list, std::uint16_t(dataSectors));
    for (std::size_t i = 0; i < dataSectors; ++i) {
        const unsigned pair = i % 122;
        // With i at 122 the first list is full: a new one is linked from its bytes 1 and 2, and
        // stores 122 in its own bytes 5 and 6, low byte first.
        if (i > 0 && pair == 0) {
            const SectorAddress next = allocate();
            sector(list)[1] = next.track;
            sector(list)[2] = next.sector;
            list = next;
            sector(list)[5] = std::uint8_t(i & 0xFF);
            sector(list)[6] = std::uint8_t(i >> 8);
        }
        const SectorAddress data = allocate();
        sector(list)[12 + 2 * pair] = data.track;
        sector(list)[13 + 2 * pair] = data.sector;
        // Both ends are held to the size, so an empty file copies nothing into its one sector.
        const std::size_t start = std::min(bytes.size(), i * 256);
        const std::size_t end = std::min(bytes.size(), start + 256);
        std::copy(bytes.begin() + long(start), bytes.begin() + long(end), sector(data).begin());
    }
    return *this;
}

std::vector<std::uint8_t> VolumeBuilder::build() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(sectors_.size() * 256);
    // Sectors go out in index order, so (17,0) starts at byte 272 * 256 = 69632.
    for (const SectorBuffer& s : sectors_) bytes.insert(bytes.end(), s.begin(), s.end());
    return bytes;
}

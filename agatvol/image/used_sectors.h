#pragma once

#include <bitset>
#include <cstdint>

#include "geometry.h"
#include "sector.h"

// The sectors of a volume that something on it names: the volume table, a catalog sector, a
// list or a file's data. A writer hands out only a sector the free map calls free and this
// set does not hold, since a damaged map can call a sector free that a file still uses.
class UsedSectors {
  public:
    // A link that names a record beyond the volume (track 35 and up) adds nothing: no
    // writer would hand such a record out.
    void add(SectorAddress address) {
        const unsigned record = volumeRecord(address);
        if (record < SECTORS_PER_VOLUME) used_.set(record);
    }
    bool has(SectorAddress address) const {
        const unsigned record = volumeRecord(address);
        return record < SECTORS_PER_VOLUME && used_.test(record);
    }
    // Bit n set: sector n of the track is named by something.
    std::uint16_t trackBits(unsigned track) const {
        std::uint16_t bits = 0;
        for (unsigned sector = 0; sector < SECTORS_PER_TRACK; ++sector) {
            if (used_.test(track * SECTORS_PER_TRACK + sector)) bits |= std::uint16_t(1u << sector);
        }
        return bits;
    }

  private:
    std::bitset<SECTORS_PER_VOLUME> used_;
};

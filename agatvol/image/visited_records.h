#pragma once

#include <bitset>
#include <cstdint>

#include "sector.h"

// Remembers which records of a volume a walk over on-disk links has read. Old disks do
// carry chains that lead back to a sector already visited; a walk ends there, as if the
// chain had ended, so every walk is bounded by the number of distinct records a link
// can name.
class VisitedRecords {
  public:
    // True the first time the record is named, false ever after.
    bool firstVisit(SectorAddress address) {
        const unsigned record = volumeRecord(address);
        if (seen_.test(record)) return false;
        seen_.set(record);
        return true;
    }

  private:
    static constexpr unsigned LINKABLE_RECORDS = volumeRecord({0xFF, 0xFF}) + 1;
    std::bitset<LINKABLE_RECORDS> seen_;
};

#pragma once

#include <functional>
#include <optional>

#include "sector.h"
#include "visited_records.h"

class DiskImage;

// Catalog sectors and track/sector lists alike name the next sector of their chain at bytes
// 1 and 2; a next track of 0 ends the chain. The one walk along such a chain: the first
// sector is read whatever its address, and every later one by its link. Old disks carry
// chains that lead back to a sector already read; the walk ends there as if the chain had
// ended, and says where it was led, so every walk is bounded.
class SectorChain {
  public:
    // Asked before a sector is read: false ends the chain there, unread.
    using Readable = std::function<bool(SectorAddress)>;

    SectorChain(DiskImage& image, SectorAddress first, SectorBuffer& buffer,
                Readable readable = nullptr);

    // Reads the next sector of the chain into the buffer; false when the chain has ended.
    bool next();
    // Where the sector in the buffer was read from, as its link named it.
    SectorAddress current() const { return current_; }
    // The sector a chain that ended by returning led back to.
    std::optional<SectorAddress> loopedTo() const { return loopedTo_; }

  private:
    DiskImage& image_;
    SectorBuffer& buffer_;
    Readable readable_;
    VisitedRecords visited_;
    SectorAddress current_;
    std::optional<SectorAddress> loopedTo_;
    bool started_ = false;
    bool ended_ = false;
};

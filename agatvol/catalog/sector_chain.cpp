/*
 * Follows a chain one sector per call, taking each link from the caller's buffer, so the link
 * bytes there must stay unaltered between calls of next().
 */
#include "sector_chain.h"

#include "catalog_layout.h"
#include "disk_image.h"
#include "ts_list.h"

namespace {

static_assert(CATALOG_NEXT_TRACK == TS_LIST_NEXT_TRACK &&
              CATALOG_NEXT_SECTOR == TS_LIST_NEXT_SECTOR);
constexpr std::size_t NEXT_TRACK = CATALOG_NEXT_TRACK;
constexpr std::size_t NEXT_SECTOR = CATALOG_NEXT_SECTOR;

}  // namespace

SectorChain::SectorChain(DiskImage& image, SectorAddress first, SectorBuffer& buffer,
                         Readable readable)
    : image_(image), buffer_(buffer), readable_(std::move(readable)), current_(first) {}

bool SectorChain::next() {
    if (ended_) return false;
    if (started_) {
        if (buffer_[NEXT_TRACK] == 0) {
            ended_ = true;
            return false;
        }
        current_ = {buffer_[NEXT_TRACK], buffer_[NEXT_SECTOR]};
    }
    started_ = true;
    // With links A, B, A the third call stops here before reading: the buffer still holds B.
    if (!visited_.firstVisit(current_)) {
        loopedTo_ = current_;
        ended_ = true;
        return false;
    }
    // A refusal leaves loopedTo() empty, which tells it from a loop.
    if (readable_ && !readable_(current_)) {
        ended_ = true;
        return false;
    }
    image_.readSector(current_, buffer_);
    return true;
}

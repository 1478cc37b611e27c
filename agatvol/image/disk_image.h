#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "run_error.h"
#include "sector.h"
#include "sector_device.h"

// The open image and the volume of it that the run works on. Sector (t, s) of the
// chosen volume is record partOffset + 16 * t + s, with no interleave and no range
// check: a sector number of 16 or more simply names the record the formula gives.
class DiskImage {
  public:
    // A null device stands for an image that is not open: every transfer then fails.
    explicit DiskImage(std::unique_ptr<SectorDevice> device);

    std::uint64_t recordCount() const;
    std::uint64_t byteLength() const;
    std::uint16_t partOffset() const { return partOffset_; }
    // A file longer than one volume holds two, one behind the other.
    bool holdsTwoVolumes() const;
    // Works on volume 1 or 2 from now on.
    void selectVolume(unsigned part);
    std::uint64_t recordIndex(SectorAddress address) const;

    // Both end the run with the run-time error report when the record does not move whole.
    void readSector(SectorAddress address, SectorBuffer& into);
    void writeSector(SectorAddress address, const SectorBuffer& from);
    // The sectors in the order given, as far as the device is concerned, in as few
    // transfers as it can make of them.
    void writeSectors(std::span<const SectorAddress> addresses,
                      std::span<const SectorBuffer> sectors);
    // See SectorDevice; an image that is not open has nothing to hold.
    HoldOutcome hold(HoldKind kind, std::uint64_t waitMilliseconds);
    void release();
    // A barrier between two steps of a change (see SectorDevice::barrier), unless barriers
    // are off; a flush that failed ends the run with the run-time error report, as a write
    // that failed does, and one the medium does not give is remembered.
    void barrier();
    // Barriers off, for a caller that makes what it wrote durable itself.
    void setBarriers(bool on) { barriers_ = on; }
    // Whether a barrier found that the medium gives no flush.
    bool flushUnsupported() const { return flushUnsupported_; }
    // Closes the image. An image that was written gets a barrier first, so that a run that
    // ends well has its changes on the medium. When it was written, a close that fails is the write
    // failure it is and ends the run with the run-time error report: the host may tell only then
    // that the sectors written could not be kept. Closing an image only read cannot lose anything.
    void close();

  private:
    SectorDevice& device(const char* operation) const;

    std::unique_ptr<SectorDevice> device_;
    std::uint16_t partOffset_ = 0;
    bool written_ = false;
    bool barriers_ = true;
    bool flushUnsupported_ = false;
};

// What a read of a sector that a link names beyond the end of the image ends with.
RunError linkPastTheImage(SectorAddress address);

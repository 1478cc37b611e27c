#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "sector.h"

// A program holds the image it works on so that runs on one image at once lose nothing: a
// writer holds it exclusively from just before it reads the volume it will change until
// after its last write, a reader holds it shared while it reads the volume. Holding an image
// is no lock mark of an entry on it.
enum class HoldKind { shared, exclusive };
// What a barrier came to: every write before it is on the medium, the file system or
// medium gives no such flush, or the flush failed (what was written may be lost).
enum class BarrierOutcome { done, unsupported, failed };
enum class HoldOutcome {
    held,
    heldByAnother,  // still, when the wait was over
    unsupported,    // the file system gives no holds: the run goes on without one
};

// Where an image's 256-byte records live: a file for the programs, memory or a
// recording or failing layer for tests.
class SectorDevice {
  public:
    virtual ~SectorDevice() = default;
    // The length in whole records; trailing bytes of a last partial record do not count.
    virtual std::uint64_t recordCount() const = 0;
    // The length in bytes, a last partial record included.
    virtual std::uint64_t byteLength() const { return recordCount() * SECTOR_SIZE; }
    // False unless the whole record was delivered (a read past the end delivers none).
    virtual bool readRecord(std::uint64_t index, SectorBuffer& into) = 0;
    // False unless the whole record was written; a write past the end lengthens the image.
    virtual bool writeRecord(std::uint64_t index, const SectorBuffer& from) = 0;
    // Holds the image, waiting up to `waitMilliseconds` while another program holds it in a
    // way that excludes this hold. A device that stands for no file has nothing to hold.
    virtual HoldOutcome hold(HoldKind, std::uint64_t waitMilliseconds) {
        (void)waitMilliseconds;
        return HoldOutcome::held;
    }
    // Lets go of a hold; closing the device lets go of it too.
    virtual void release() {}
    // Makes every record written so far reach the medium before any written later, so that a
    // power cut between two steps of a change leaves the first whole: a barrier between
    // steps that depend on each other. A device in memory has nothing to flush.
    virtual BarrierOutcome barrier() { return BarrierOutcome::done; }
    // Closes the device: false when the host says only now that what was written could not be
    // kept (a network share, a full quota), and lastFailure() says why. A device that stands
    // for no file has nothing to close.
    virtual bool close() { return true; }
    // Why the last transfer that failed did, in the host's words; empty when unknown.
    virtual std::string lastFailure() const { return {}; }
    // Several records, which a device may write in fewer transfers than one each; false
    // when one of them was not written whole (those after it may not have been tried).
    virtual bool writeRecords(std::span<const std::uint64_t> indices,
                              std::span<const SectorBuffer> records) {
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (!writeRecord(indices[i], records[i])) return false;
        }
        return true;
    }
};

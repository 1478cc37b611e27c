/*
 * Turns track-and-sector addresses of the chosen volume into record numbers, passes the transfers
 * to a sector device and throws a RunError when one fails. The record arithmetic, offset by the
 * chosen volume, is shared by reads and writes. A write also sets a flag that close() uses to
 * decide whether to flush first and whether a failed close counts as an error.
 */
#include "disk_image.h"

#include <vector>

#include "geometry.h"
#include "run_error.h"

DiskImage::DiskImage(std::unique_ptr<SectorDevice> device) : device_(std::move(device)) {}

// Transfers and size queries get the device here, so a null one ends in FILE_NOT_OPEN under the
// caller's operation name; hold, release, barrier and close test for null themselves.
SectorDevice& DiskImage::device(const char* operation) const {
    if (!device_) throw RunError{run_error_code::FILE_NOT_OPEN, operation};
    return *device_;
}

std::uint64_t DiskImage::recordCount() const {
    return device("recordCount").recordCount();
}

std::uint64_t DiskImage::byteLength() const {
    return device("byteLength").byteLength();
}

// With volume 2 chosen, (17, 0) is 560 + 16 * 17 + 0 = record 832. With volume 1 chosen, a link to
// (35, 0) gives 560, the first record of volume 2 if the image has one.
std::uint64_t DiskImage::recordIndex(SectorAddress address) const {
    return partOffset_ + std::uint64_t(volumeRecord(address));
}

namespace {

std::string trackAndSector(SectorAddress address) {
    return "track " + std::to_string(address.track) + " sector " + std::to_string(address.sector);
}

std::string becauseOf(const SectorDevice& device) {
    const std::string reason = device.lastFailure();
    return reason.empty() ? "" : ": " + reason;
}

}  // namespace

RunError linkPastTheImage(SectorAddress address) {
    return RunError{run_error_code::READ_FAILED, "readSector",
                    "a link names " + trackAndSector(address) + ", past the end of the image"};
}

void DiskImage::readSector(SectorAddress address, SectorBuffer& into) {
    SectorDevice& from = device("readSector");
    const std::uint64_t index = recordIndex(address);
    if (!from.readRecord(index, into)) {
        // The length is looked at only after a failed read, to tell a bad link from a host
        // failure.
        if (index >= from.recordCount()) throw linkPastTheImage(address);
        throw RunError{run_error_code::READ_FAILED, "readSector",
                       "read failed at " + trackAndSector(address) + becauseOf(from)};
    }
}

void DiskImage::writeSector(SectorAddress address, const SectorBuffer& from) {
    SectorDevice& to = device("writeSector");
    // Set before the attempt, since a write that fails may still have changed part of the image.
    written_ = true;
    if (!to.writeRecord(recordIndex(address), from)) {
        throw RunError{run_error_code::WRITE_FAILED, "writeSector",
                       "write failed at " + trackAndSector(address) + becauseOf(to)};
    }
}

void DiskImage::writeSectors(std::span<const SectorAddress> addresses,
                             std::span<const SectorBuffer> sectors) {
    std::vector<std::uint64_t> indices;
    indices.reserve(addresses.size());
    // Address i goes with buffer i, so the order must be kept.
    for (SectorAddress address : addresses) indices.push_back(recordIndex(address));
    SectorDevice& to = device("writeSector");
    written_ = true;
    if (!to.writeRecords(indices, sectors)) {
        const std::string where = addresses.size() == 1
                                      ? "its one sector, " + trackAndSector(addresses.front())
                                      : "one of " + std::to_string(addresses.size()) +
                                            " sectors from " + trackAndSector(addresses.front());
        throw RunError{run_error_code::WRITE_FAILED, "writeSector",
                       "write failed at " + where + becauseOf(to)};
    }
}

bool DiskImage::holdsTwoVolumes() const {
    return recordCount() > SECTORS_PER_VOLUME;
}

void DiskImage::selectVolume(unsigned part) {
    // `part` counts from 1: volume 1 starts at record 0, volume 2 at 560.
    partOffset_ = std::uint16_t((part - 1) * SECTORS_PER_VOLUME);
}

HoldOutcome DiskImage::hold(HoldKind kind, std::uint64_t waitMilliseconds) {
    return device_ ? device_->hold(kind, waitMilliseconds) : HoldOutcome::held;
}

void DiskImage::release() {
    if (device_) device_->release();
}

void DiskImage::barrier() {
    if (!device_ || !barriers_) return;
    switch (device_->barrier()) {
        case BarrierOutcome::done:
            return;
        case BarrierOutcome::unsupported:
            flushUnsupported_ = true;
            return;
        case BarrierOutcome::failed:
            throw RunError{run_error_code::WRITE_FAILED, "syncImage",
                           "flush failed" + becauseOf(*device_)};
    }
}

void DiskImage::close() {
    if (written_) barrier();
    // Moved out only after the barrier, which needs device_; from here on the image counts as not
    // open, even if the close fails.
    const std::unique_ptr<SectorDevice> closing = std::move(device_);
    if (closing && !closing->close() && written_) {
        throw RunError{run_error_code::WRITE_FAILED, "closeImage",
                       "close failed" + becauseOf(*closing)};
    }
}

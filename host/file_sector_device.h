#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host_file.h"
#include "sector_device.h"

// An image file of the host: record i is bytes 256 * i to 256 * i + 255.
//
// A run reads a few dozen to a few hundred records of its volume, scattered over it; one
// transfer of the whole volume costs less than two of a sector each, on a disk, a stick or
// a network share alike. So the first read, which is always of the volume the run works
// on, takes all of that volume the file holds (at most 140 KB), and later reads of it are
// served from memory; writes go to the file at once and into that copy. A record of another
// volume (only a damaged link names one) is read on its own, and a record the file does not
// hold whole is still not delivered.
class FileSectorDevice final : public SectorDevice {
  public:
    explicit FileSectorDevice(HostFile file) : file_(std::move(file)) {}

    std::uint64_t recordCount() const override { return length() / SECTOR_SIZE; }
    bool readRecord(std::uint64_t index, SectorBuffer& into) override;
    bool writeRecord(std::uint64_t index, const SectorBuffer& from) override;
    bool writeRecords(std::span<const std::uint64_t> indices,
                      std::span<const SectorBuffer> records) override;
    // Why the last write or the close that failed did; a read that fails has run past the end.
    std::string lastFailure() const override { return lastFailure_; }
    // Tries again and again, with short sleeps, until the hold is had or the wait is over:
    // the systems' waiting locks wait without end.
    HoldOutcome hold(HoldKind kind, std::uint64_t waitMilliseconds) override;
    void release() override;
    BarrierOutcome barrier() override;
    bool close() override;
    std::uint64_t byteLength() const override { return length(); }

  private:
    // The file's length, asked of the host once and then kept: every walk bound asks it, and
    // only this device's own writes change it.
    std::uint64_t length() const {
        if (!length_) length_ = file_.length();
        return *length_;
    }
    bool holds(std::uint64_t index) const {
        return index >= volumeStart_ && index < volumeStart_ + volumeRecords_;
    }
    void readVolumeOf(std::uint64_t index);
    bool readAlone(std::uint64_t index, SectorBuffer& into);
    bool writeRun(std::uint64_t first, std::span<const std::uint8_t> bytes);
    void keepCopy(std::uint64_t index, const std::uint8_t* record);

    HostFile file_;
    std::vector<std::uint8_t> volume_;  // the records read of the volume at volumeStart_
    std::uint64_t volumeStart_ = 0;
    std::uint64_t volumeRecords_ = 0;
    bool volumeRead_ = false;
    mutable std::optional<std::uint64_t> length_;
    std::string lastFailure_;
    // Held already: a second hold of the same handle would be refused on Windows.
    std::optional<HoldKind> held_;
};

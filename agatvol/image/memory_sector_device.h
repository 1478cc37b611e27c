#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "sector_device.h"

// The records of an image held in memory: the bytes of the file as it was opened, changed in
// place by every write, so that what is handed back is what a program would have left in the
// file. The bytes belong to the caller and outlive the device, as does `written`, which when
// given is set by the first write: the bytes may then differ from the file's.
class MemorySectorDevice final : public SectorDevice {
  public:
    explicit MemorySectorDevice(std::vector<std::uint8_t>& bytes, bool* written = nullptr)
        : bytes_(bytes), written_(written) {}

    std::uint64_t recordCount() const override { return bytes_.size() / SECTOR_SIZE; }
    std::uint64_t byteLength() const override { return bytes_.size(); }

    bool readRecord(std::uint64_t index, SectorBuffer& into) override {
        if (index >= recordCount()) return false;
        std::copy_n(bytes_.begin() + long(index * SECTOR_SIZE), SECTOR_SIZE, into.begin());
        return true;
    }

    bool writeRecord(std::uint64_t index, const SectorBuffer& from) override {
        const std::uint64_t end = (index + 1) * SECTOR_SIZE;
        if (bytes_.size() < end) bytes_.resize(end);
        std::copy(from.begin(), from.end(), bytes_.begin() + long(index * SECTOR_SIZE));
        if (written_) *written_ = true;
        return true;
    }

  private:
    std::vector<std::uint8_t>& bytes_;
    bool* written_;
};

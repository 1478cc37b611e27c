#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "sector_device.h"

// An image held in memory; it keeps a count of the records read, in order.
class MemoryDevice final : public SectorDevice {
  public:
    explicit MemoryDevice(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::uint64_t recordCount() const override { return bytes_.size() / 256; }

    bool readRecord(std::uint64_t index, SectorBuffer& into) override {
        reads.push_back(index);
        if (index >= recordCount()) return false;
        std::copy_n(bytes_.begin() + long(index * 256), 256, into.begin());
        return true;
    }

    bool writeRecord(std::uint64_t index, const SectorBuffer& from) override {
        writes.push_back(index);
        if (bytes_.size() < (index + 1) * 256) bytes_.resize((index + 1) * 256);
        std::copy(from.begin(), from.end(), bytes_.begin() + long(index * 256));
        return true;
    }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    std::vector<std::uint64_t> reads;
    std::vector<std::uint64_t> writes;

  private:
    std::vector<std::uint8_t> bytes_;
};

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sector_device.h"

// Passes every transfer to another device and notes the records written, in order, in a
// log the test keeps (the device itself goes when the program closes the image).
class RecordingDevice final : public SectorDevice {
  public:
    RecordingDevice(std::unique_ptr<SectorDevice> inner, std::vector<std::uint64_t>& writes)
        : inner_(std::move(inner)), writes_(writes) {}

    std::uint64_t recordCount() const override { return inner_->recordCount(); }
    bool readRecord(std::uint64_t index, SectorBuffer& into) override {
        return inner_->readRecord(index, into);
    }
    bool writeRecord(std::uint64_t index, const SectorBuffer& from) override {
        writes_.push_back(index);
        return inner_->writeRecord(index, from);
    }

  private:
    std::unique_ptr<SectorDevice> inner_;
    std::vector<std::uint64_t>& writes_;
};

#pragma once

#include "host_file.h"
#include "sector_device.h"

// An image file of the host: record i is bytes 256 * i to 256 * i + 255.
class FileSectorDevice final : public SectorDevice {
  public:
    explicit FileSectorDevice(HostFile file) : file_(std::move(file)) {}

    std::uint64_t recordCount() const override { return file_.length() / SECTOR_SIZE; }
    bool readRecord(std::uint64_t index, SectorBuffer& into) override;
    bool writeRecord(std::uint64_t index, const SectorBuffer& from) override;

  private:
    HostFile file_;
};

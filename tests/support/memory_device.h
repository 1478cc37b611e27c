#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sector_device.h"

// Why a device's close failed, as the host says it.
inline constexpr const char* CLOSE_FAILS = "Input/output error";

// An image in memory that outlives the device a program opens on it, with a log of the
// records read and written, and faults to inject: the n-th write (from 1) fails, either
// before writing anything or after writing part of the record; a device's close fails.
struct MemoryDisk {
    MemoryDisk(std::vector<std::uint8_t> image = {}, std::vector<std::uint64_t> readLog = {},
               std::vector<std::uint64_t> writeLog = {}, std::size_t failing = 0,
               bool cutShort = false, std::vector<SectorBuffer> writtenLog = {})
        : bytes(std::move(image)),
          reads(std::move(readLog)),
          writes(std::move(writeLog)),
          failingWrite(failing),
          shortWrite(cutShort),
          written(std::move(writtenLog)) {}

    std::vector<std::uint8_t> bytes;
    std::vector<std::uint64_t> reads;
    std::vector<std::uint64_t> writes;
    std::size_t failingWrite = 0;  // 0: no write fails
    bool shortWrite = false;
    std::vector<SectorBuffer> written;  // what each write brought, in order
    // What a hold of the image gives, and each hold and release as it came ("shared 0",
    // "exclusive 0", "release 3": with the number of records read by then).
    HoldOutcome holdOutcome = HoldOutcome::held;
    std::vector<std::string> holds;
    bool closeFails = false;  // with CLOSE_FAILS
    std::size_t closes = 0;   // of the devices opened on it
    // Each barrier as the number of writes made before it.
    std::vector<std::size_t> barriers;
};

class MemoryDevice final : public SectorDevice {
  public:
    explicit MemoryDevice(MemoryDisk& disk) : disk_(disk) {}

    std::uint64_t recordCount() const override { return disk_.bytes.size() / 256; }
    std::uint64_t byteLength() const override { return disk_.bytes.size(); }

    bool readRecord(std::uint64_t index, SectorBuffer& into) override {
        disk_.reads.push_back(index);
        if (index >= recordCount()) return false;
        std::copy_n(disk_.bytes.begin() + long(index * 256), 256, into.begin());
        return true;
    }

    bool writeRecord(std::uint64_t index, const SectorBuffer& from) override {
        disk_.writes.push_back(index);
        disk_.written.push_back(from);
        const bool fails = disk_.writes.size() == disk_.failingWrite;
        if (fails && !disk_.shortWrite) return false;
        const std::size_t length = fails ? 100 : 256;
        if (disk_.bytes.size() < index * 256 + length) disk_.bytes.resize(index * 256 + length);
        std::copy_n(from.begin(), length, disk_.bytes.begin() + long(index * 256));
        return !fails;
    }

    HoldOutcome hold(HoldKind kind, std::uint64_t) override {
        note(kind == HoldKind::shared ? "shared" : "exclusive");
        return disk_.holdOutcome;
    }
    void release() override { note("release"); }
    BarrierOutcome barrier() override {
        disk_.barriers.push_back(disk_.writes.size());
        return BarrierOutcome::done;
    }
    bool close() override {
        ++disk_.closes;
        if (disk_.closeFails) closeFailure_ = CLOSE_FAILS;
        return !disk_.closeFails;
    }
    std::string lastFailure() const override { return closeFailure_; }

  private:
    void note(const std::string& what) {
        disk_.holds.push_back(what + " " + std::to_string(disk_.reads.size()));
    }

    MemoryDisk& disk_;
    std::string closeFailure_;
};

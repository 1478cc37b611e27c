#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "memory_sector_device.h"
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

// The library's device in memory, with the disk's logs kept and its faults injected around it.
class MemoryDevice final : public SectorDevice {
  public:
    explicit MemoryDevice(MemoryDisk& disk) : disk_(disk), records_(disk.bytes) {}

    std::uint64_t recordCount() const override { return records_.recordCount(); }
    std::uint64_t byteLength() const override { return records_.byteLength(); }

    bool readRecord(std::uint64_t index, SectorBuffer& into) override {
        disk_.reads.push_back(index);
        return records_.readRecord(index, into);
    }

    bool writeRecord(std::uint64_t index, const SectorBuffer& from) override {
        disk_.writes.push_back(index);
        disk_.written.push_back(from);
        if (disk_.writes.size() != disk_.failingWrite) return records_.writeRecord(index, from);
        if (disk_.shortWrite) writeFirstBytes(index, from, SHORT_WRITE);
        return false;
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
    // How much of its record a write cut short leaves.
    static constexpr std::size_t SHORT_WRITE = 100;

    void writeFirstBytes(std::uint64_t index, const SectorBuffer& from, std::size_t length) {
        const std::size_t at = std::size_t(index) * SECTOR_SIZE;
        if (disk_.bytes.size() < at + length) disk_.bytes.resize(at + length);
        std::copy_n(from.begin(), length, disk_.bytes.begin() + long(at));
    }

    void note(const std::string& what) {
        disk_.holds.push_back(what + " " + std::to_string(disk_.reads.size()));
    }

    MemoryDisk& disk_;
    MemorySectorDevice records_;
    std::string closeFailure_;
};

#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "host_files.h"

// An input text held in memory, standing for a regular file.
class BytesInput final : public InputText {
  public:
    explicit BytesInput(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    bool isStream() const override { return false; }
    std::uint64_t length() const override { return bytes_.size(); }
    std::size_t readAt(std::uint64_t offset, std::uint8_t* into, std::size_t size) override {
        if (offset >= bytes_.size()) return 0;
        const std::size_t count = std::min<std::size_t>(size, bytes_.size() - offset);
        std::copy_n(bytes_.begin() + long(offset), count, into);
        return count;
    }
    // A regular file is read at offsets; a stream's read here would be a fault of the caller.
    std::size_t readNext(std::uint8_t*, std::size_t, bool&) override {
        throw std::logic_error("a regular file read as a stream");
    }

  private:
    std::vector<std::uint8_t> bytes_;
};

// An input held in memory standing for a stream, a pipe or standard input: its bytes come
// once, in order, then its end, or an error when `fails`. `delivered` counts the bytes
// handed out, so a test sees how far a reader went.
class BytesStream final : public InputText {
  public:
    BytesStream(std::vector<std::uint8_t> bytes, bool fails, std::uint64_t& delivered)
        : bytes_(std::move(bytes)), fails_(fails), delivered_(delivered) {}

    bool isStream() const override { return true; }
    std::uint64_t length() const override { return 0; }
    std::size_t readAt(std::uint64_t, std::uint8_t*, std::size_t) override {
        throw std::logic_error("a stream read at an offset");
    }
    std::size_t readNext(std::uint8_t* into, std::size_t size, bool& failed) override {
        const std::size_t count = std::min(size, bytes_.size() - position_);
        std::copy_n(bytes_.begin() + long(position_), count, into);
        position_ += count;
        delivered_ += count;
        failed = count < size && fails_;
        return count;
    }

  private:
    std::vector<std::uint8_t> bytes_;
    bool fails_;
    std::uint64_t& delivered_;
    std::size_t position_ = 0;
};

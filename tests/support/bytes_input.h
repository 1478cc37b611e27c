#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host_files.h"

// An input text held in memory.
class BytesInput final : public InputText {
  public:
    explicit BytesInput(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::uint64_t length() const override { return bytes_.size(); }
    std::size_t readAt(std::uint64_t offset, std::uint8_t* into, std::size_t size) override {
        if (offset >= bytes_.size()) return 0;
        const std::size_t count = std::min<std::size_t>(size, bytes_.size() - offset);
        std::copy_n(bytes_.begin() + long(offset), count, into);
        return count;
    }

  private:
    std::vector<std::uint8_t> bytes_;
};

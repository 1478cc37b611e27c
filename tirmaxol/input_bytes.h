#pragma once

#include <cstdint>
#include <vector>

#include "host_files.h"

// The input's bytes in order, read from its start in large blocks.
class InputBytes {
  public:
    InputBytes(InputText& input, std::uint64_t length);

    bool atEnd() const { return consumed_ == length_; }
    std::uint64_t consumed() const { return consumed_; }
    // The next byte; a file that delivers fewer bytes than its length said ends the run
    // with error 100.
    std::uint8_t next();

  private:
    void fill();

    InputText& input_;
    std::uint64_t length_;
    std::uint64_t consumed_ = 0;
    std::vector<std::uint8_t> block_;
    std::size_t position_ = 0;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "host_files.h"
#include "text_writer.h"

// The input's bytes in order, read from its start in large blocks.
class InputBytes final : public PcTextSource {
  public:
    InputBytes(InputText& input, std::uint64_t length);

    bool atEnd() const override { return consumed_ == length_; }
    std::uint64_t consumed() const override { return consumed_; }
    // The bytes read but not yet used, at least one unless at the end; a file that delivers
    // fewer bytes than its length said ends the run with error 100.
    std::span<const std::uint8_t> available() override;
    // The first `count` of the available bytes are used.
    void consume(std::size_t count) override;

  private:
    void fill();

    InputText& input_;
    std::uint64_t length_;
    std::uint64_t consumed_ = 0;
    std::vector<std::uint8_t> block_;
    std::size_t position_ = 0;
};

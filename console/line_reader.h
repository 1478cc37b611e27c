#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Lines from an input read in large blocks. A terminal in canonical mode hands over one
// edited line per read, so this serves terminals and pipes alike.
class LineReader {
  public:
    // Reads up to `size` bytes into `into` and gives how many; 0 at the end of the input or
    // when it cannot be read any more.
    using BlockSource = std::function<std::size_t(char* into, std::size_t size)>;

    explicit LineReader(BlockSource source) : source_(std::move(source)) {}

    // The next line without its LF (and without a CR before the LF); false at the end of
    // input when no bytes are left.
    bool next(std::string& line);
    // Bytes that were taken from the input early and belong in front of the next line.
    void putBack(std::string_view bytes) { pending_.insert(0, bytes); }

  private:
    bool fill();

    BlockSource source_;
    std::string pending_;
    bool ended_ = false;
};

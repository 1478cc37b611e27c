#pragma once

#include <string>
#include <string_view>

// Lines from a file descriptor, read in large blocks. A terminal in canonical mode hands
// over one edited line per read, so this serves terminals and pipes alike.
class LineReader {
  public:
    explicit LineReader(int fd) : fd_(fd) {}

    // The next line without its LF (and without a CR before the LF); false at the end of
    // input when no bytes are left.
    bool next(std::string& line);
    // Bytes that were taken from the input early and belong in front of the next line.
    void putBack(std::string_view bytes) { pending_.insert(0, bytes); }

  private:
    bool fill();

    int fd_;
    std::string pending_;
    bool ended_ = false;
};

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class Streams;

// A bar on standard error for work a person waits for, redrawn in place: at the first
// step, at the last, and at most every tenth of a second between; erased when done, so
// that what follows starts on a clean line. Nothing at all where standard error is not a
// terminal.
class ProgressBar {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit ProgressBar(Streams& streams, Clock clock = std::chrono::steady_clock::now);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // `done` of `total` steps, and what they are ("3/10 images").
    void show(std::uint64_t done, std::uint64_t total, std::string_view detail);

  private:
    Streams& streams_;
    Clock clock_;
    std::chrono::steady_clock::time_point lastDrawn_{};
    std::size_t drawnLength_ = 0;  // of the bar on screen; 0 when there is none
};

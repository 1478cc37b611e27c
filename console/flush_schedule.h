#pragma once

#include <chrono>

// When console output gathered in a buffer is due to be written out although nobody waits
// for it: progress must keep moving for a person watching, but a write per progress text
// costs more than the work on a slow terminal or medium. Some tens of milliseconds are too
// short for the eye and long for a run.
class FlushSchedule {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration INTERVAL = std::chrono::milliseconds(40);

    explicit FlushSchedule(Clock::time_point start = Clock::now()) : last_(start) {}

    bool due(Clock::time_point now) const { return now - last_ >= INTERVAL; }
    void flushed(Clock::time_point now) { last_ = now; }

  private:
    Clock::time_point last_;
};

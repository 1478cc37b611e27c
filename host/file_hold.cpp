#include "file_hold.h"

#include <algorithm>
#include <chrono>
#include <thread>

HoldOutcome holdFile(HostFile& file, HoldKind kind, std::uint64_t waitMilliseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(waitMilliseconds);
    // From a millisecond to a fiftieth of a second: a short hold is soon noticed, a long one
    // costs few attempts.
    std::chrono::milliseconds pause(1);
    for (;;) {
        const HoldOutcome outcome = file.tryHold(kind);
        const Clock::time_point now = Clock::now();
        if (outcome != HoldOutcome::heldByAnother || now >= end) return outcome;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, end - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

#include "crash_states.h"

#include <algorithm>
#include <map>
#include <random>
#include <utility>

namespace {

using Image = std::vector<std::uint8_t>;
constexpr std::uint64_t RECORDS_PER_BLOCK = 16;  // 4 KiB of 256-byte records

// The writes of one stretch between barriers, grouped into units that reach the medium
// together, each unit's writes in the order they were made. A unit that got there holds
// what had been written to it by some moment, so its outcome is how many of its writes it
// holds, from none to all: a prefix, never a later write without an earlier one.
using Units = std::vector<std::vector<std::size_t>>;

Units unitsOf(const RecordedRun& run, std::size_t from, std::size_t to, CrashUnit unit) {
    std::map<std::uint64_t, std::vector<std::size_t>> byUnit;
    for (std::size_t write = from; write < to; ++write) {
        const std::uint64_t record = run.writes[write];
        byUnit[unit == CrashUnit::record ? record : record / RECORDS_PER_BLOCK].push_back(write);
    }
    Units units;
    for (auto& [key, writes] : byUnit) units.push_back(std::move(writes));
    return units;
}

void apply(Image& image, const RecordedRun& run, std::size_t write) {
    const std::size_t offset = std::size_t(run.writes[write]) * 256;
    if (image.size() < offset + 256) image.resize(offset + 256);
    std::copy(run.written[write].begin(), run.written[write].end(), image.begin() + long(offset));
}

// The image of `base` with the first choice[i] writes of each unit i, in write order.
Image stateOf(const Image& base, const RecordedRun& run, const Units& units,
              const std::vector<std::size_t>& choice) {
    std::vector<std::size_t> writes;
    for (std::size_t i = 0; i < units.size(); ++i) {
        writes.insert(writes.end(), units[i].begin(), units[i].begin() + long(choice[i]));
    }
    std::sort(writes.begin(), writes.end());
    Image image = base;
    for (std::size_t write : writes) apply(image, run, write);
    return image;
}

// How many states the units make, stopping once past `limit`.
std::size_t combinations(const Units& units, std::size_t limit) {
    std::size_t count = 1;
    for (const auto& writes : units) {
        count *= writes.size() + 1;
        if (count > limit) return limit + 1;
    }
    return count;
}

// Every combination, counted like an odometer whose wheel i has units[i].size() + 1 places.
void everyState(const Image& base, const RecordedRun& run, const Units& units, bool withNone,
                const CrashStateVisit& visit) {
    std::vector<std::size_t> choice(units.size(), 0);
    for (;;) {
        if (withNone) visit(stateOf(base, run, units, choice));
        withNone = true;
        std::size_t wheel = 0;
        while (wheel < units.size() && choice[wheel] == units[wheel].size()) choice[wheel++] = 0;
        if (wheel == units.size()) return;
        ++choice[wheel];
    }
}

// `count` combinations: none (unless the stretch before gave it) and all first, then drawn. The
// engine's own output, not a distribution, since only the engine's sequence is the same in every
// standard library.
void sampledStates(const Image& base, const RecordedRun& run, const Units& units, std::size_t count,
                   bool withNone, std::mt19937_64& engine, const CrashStateVisit& visit) {
    std::vector<std::size_t> choice(units.size(), 0);
    if (withNone) visit(stateOf(base, run, units, choice));
    for (std::size_t i = 0; i < units.size(); ++i) choice[i] = units[i].size();
    visit(stateOf(base, run, units, choice));
    for (std::size_t n = 2; n < count; ++n) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            choice[i] = std::size_t(engine() % (units[i].size() + 1));
        }
        visit(stateOf(base, run, units, choice));
    }
}

}  // namespace

RecordedRun recordedRun(std::vector<std::uint8_t> before, const MemoryDisk& after) {
    return {std::move(before), after.writes, after.written, after.barriers};
}

std::vector<std::uint8_t> finishedImage(const RecordedRun& run) {
    Image image = run.before;
    for (std::size_t write = 0; write < run.writes.size(); ++write) apply(image, run, write);
    return image;
}

void forEachCrashState(const RecordedRun& run, CrashUnit unit, std::size_t budget,
                       std::uint64_t seed, const CrashStateVisit& visit) {
    // Where each stretch starts: at the run's start and at each barrier.
    std::vector<std::size_t> starts{0};
    for (std::size_t barrier : run.barriers) {
        if (barrier > starts.back() && barrier <= run.writes.size()) starts.push_back(barrier);
    }
    std::vector<Units> stretches;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : run.writes.size();
        stretches.push_back(unitsOf(run, starts[k], end, unit));
    }
    // A stretch that fits an even share is taken whole; what such stretches leave of the
    // budget goes to the others, so that the stretch of many data sectors gets the most.
    const std::size_t share = budget / stretches.size();
    std::size_t left = budget;
    std::size_t drawn = stretches.size();
    for (const Units& units : stretches) {
        const std::size_t count = combinations(units, share);
        if (count <= share) {
            left -= count;
            --drawn;
        }
    }
    const std::size_t drawnShare = std::max<std::size_t>(2, drawn == 0 ? 0 : left / drawn);
    std::mt19937_64 engine(seed);
    Image base = run.before;
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        const Units& units = stretches[k];
        const std::size_t limit = std::max(share, drawnShare);
        // None of a later stretch's writes is all of the one before it: one state, once.
        const bool withNone = k == 0;
        if (combinations(units, limit) <= limit) {
            everyState(base, run, units, withNone, visit);
        } else {
            sampledStates(base, run, units, drawnShare, withNone, engine, visit);
        }
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : run.writes.size();
        for (std::size_t write = starts[k]; write < end; ++write) apply(base, run, write);
    }
}

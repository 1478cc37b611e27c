#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "memory_device.h"

// What a power cut can leave of a run that wrote through a MemoryDisk: every write before
// the last barrier the run got through is on the medium, and of the writes after it (up to
// the next barrier, which the run never reached) any subset, each unit whole or not at
// all. A later write of a record overrides an earlier one, in the order they were made.
enum class CrashUnit {
    record,  // each 256-byte record on its own: a write of several records may be torn
    block,   // the 16 records of an aligned 4 KiB block together, as a page cache writes them
};

// The run as the device saw it: the image before it, and the disk's logs after it.
struct RecordedRun {
    std::vector<std::uint8_t> before;
    std::vector<std::uint64_t> writes;
    std::vector<SectorBuffer> written;
    std::vector<std::size_t> barriers;  // as the number of writes made before each
};

RecordedRun recordedRun(std::vector<std::uint8_t> before, const MemoryDisk& after);

// The image with every write of the run on it: the state no cut interrupted.
std::vector<std::uint8_t> finishedImage(const RecordedRun& run);

using CrashStateVisit = std::function<void(const std::vector<std::uint8_t>& image)>;

// Calls `visit` with the image of each state a cut can leave. Between two barriers every
// combination of the units is a state; where a stretch has more than its share of `budget`,
// it gets its share as combinations drawn from `seed` (none of its writes and all of them
// first), so that every run sees the same states on every platform.
void forEachCrashState(const RecordedRun& run, CrashUnit unit, std::size_t budget,
                       std::uint64_t seed, const CrashStateVisit& visit);

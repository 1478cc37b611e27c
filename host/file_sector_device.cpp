/*
 * Serves 256-byte records of an image file from a memory copy of one volume, which the first read
 * fills. Later reads inside that volume come from the copy, and reads elsewhere go to the file and
 * leave the copy alone. Writes reach the file first and the copy only once they went through
 * whole, so the two agree. Single and grouped writes share one path, which also keeps the cached
 * length and the failure text up to date.
 */
#include "file_sector_device.h"

#include <algorithm>
#include <numeric>

#include "file_hold.h"

void FileSectorDevice::readVolumeOf(std::uint64_t index) {
    volumeRead_ = true;
    volume_.resize(BYTES_PER_VOLUME);
    // Rounds down to the volume's first record: with 560 records to a volume, index 600 gives 560.
    volumeStart_ = index / SECTORS_PER_VOLUME * SECTORS_PER_VOLUME;
    volumeRecords_ =
        file_.readAt(volumeStart_ * SECTOR_SIZE, volume_.data(), BYTES_PER_VOLUME) / SECTOR_SIZE;
}

bool FileSectorDevice::readAlone(std::uint64_t index, SectorBuffer& into) {
    return file_.readAt(index * SECTOR_SIZE, into.data(), SECTOR_SIZE) == SECTOR_SIZE;
}

bool FileSectorDevice::readRecord(std::uint64_t index, SectorBuffer& into) {
    const bool inVolume = index / SECTORS_PER_VOLUME * SECTORS_PER_VOLUME == volumeStart_;
    // Before the first read volumeStart_ is 0 without meaning anything, so volumeRead_ must be
    // asked too.
    if (volumeRead_ && !inVolume) return readAlone(index, into);
    if (!holds(index)) readVolumeOf(index);
    // Still not held after the read: the file ends before this record does.
    if (!holds(index)) return false;
    const auto start = volume_.begin() + std::ptrdiff_t((index - volumeStart_) * SECTOR_SIZE);
    std::copy_n(start, SECTOR_SIZE, into.begin());
    return true;
}

void FileSectorDevice::keepCopy(std::uint64_t index, const std::uint8_t* record) {
    if (holds(index)) {
        std::copy_n(record, SECTOR_SIZE,
                    volume_.begin() + std::ptrdiff_t((index - volumeStart_) * SECTOR_SIZE));
    } else if (index / SECTORS_PER_VOLUME * SECTORS_PER_VOLUME == volumeStart_) {
        volumeRecords_ = 0;  // the file grew inside the volume: read it again when needed
    }
}

bool FileSectorDevice::writeRun(std::uint64_t first, std::span<const std::uint8_t> bytes) {
    int error = 0;
    const bool whole =
        file_.writeAt(first * SECTOR_SIZE, bytes.data(), bytes.size(), error) == bytes.size();
    for (std::size_t done = 0; whole && done < bytes.size(); done += SECTOR_SIZE) {
        keepCopy(first + done / SECTOR_SIZE, bytes.data() + done);
    }
    // An unknown length stays unknown until asked for; a write inside the file must not shrink a
    // known one.
    if (whole && length_) length_ = std::max(*length_, first * SECTOR_SIZE + bytes.size());
    if (!whole) {
        // Some of the bytes may have reached the file, so the copy is dropped and the next read in
        // the volume loads it again.
        volumeRecords_ = 0;
        lastFailure_ = hostErrorText(error);
    }
    return whole;
}

bool FileSectorDevice::writeRecord(std::uint64_t index, const SectorBuffer& from) {
    return writeRun(index, from);
}

// Records that lie next to each other in the file go out in one transfer, whatever order
// they were given in: the importer takes a track's free sectors from 15 down.
bool FileSectorDevice::writeRecords(std::span<const std::uint64_t> indices,
                                    std::span<const SectorBuffer> records) {
    std::vector<std::size_t> order(indices.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions, not the indices themselves, so each index keeps its record: 15, 14, 13
    // gives the order 2, 1, 0 and one run of 768 bytes from record 13.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return indices[a] < indices[b]; });
    std::vector<std::uint8_t> run;
    for (std::size_t i = 0; i < order.size();) {
        std::size_t end = i + 1;
        while (end < order.size() && indices[order[end]] == indices[order[end - 1]] + 1) ++end;
        run.clear();
        for (std::size_t k = i; k < end; ++k) {
            run.insert(run.end(), records[order[k]].begin(), records[order[k]].end());
        }
        // Runs written before the failing one stay in the file.
        if (!writeRun(indices[order[i]], run)) return false;
        i = end;
    }
    return true;
}

HoldOutcome FileSectorDevice::hold(HoldKind kind, std::uint64_t waitMilliseconds) {
    // An exclusive hold answers a request of either kind; any other change of kind goes to the
    // file, and held_ keeps its old value if that is refused.
    if (held_ && (*held_ == HoldKind::exclusive || *held_ == kind)) return HoldOutcome::held;
    const HoldOutcome outcome = holdFile(file_, kind, waitMilliseconds);
    if (outcome == HoldOutcome::held) held_ = kind;
    return outcome;
}

void FileSectorDevice::release() {
    if (held_) file_.release();
    held_.reset();
}

BarrierOutcome FileSectorDevice::barrier() {
    int error = 0;
    const BarrierOutcome outcome = file_.sync(error);
    if (outcome != BarrierOutcome::done) lastFailure_ = hostErrorText(error);
    return outcome;
}

// Closing lets go of the hold with the file.
bool FileSectorDevice::close() {
    held_.reset();
    int error = 0;
    if (file_.close(error)) return true;
    lastFailure_ = hostErrorText(error);
    return false;
}

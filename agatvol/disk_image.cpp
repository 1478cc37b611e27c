/*
 * Maps a sector address within the selected volume to a record of the device, and turns a failed
 * transfer or an absent device into a thrown RunError. Reads and writes share partOffset_, so
 * selectVolume decides which volume they reach until it is called again.
 */
#include "disk_image.h"

#include <vector>

#include "geometry.h"
#include "run_error.h"

DiskImage::DiskImage(std::unique_ptr<SectorDevice> device) : device_(std::move(device)) {}

SectorDevice& DiskImage::device(const char* operation) const {
    if (!device_) throw RunError{run_error_code::FILE_NOT_OPEN, operation};
    return *device_;
}

std::uint64_t DiskImage::recordCount() const {
    return device("recordCount").recordCount();
}

std::uint64_t DiskImage::recordIndex(SectorAddress address) const {
    return partOffset_ + std::uint64_t(volumeRecord(address));
}

void DiskImage::readSector(SectorAddress address, SectorBuffer& into) {
    if (!device("readSector").readRecord(recordIndex(address), into)) {
        throw RunError{run_error_code::READ_FAILED, "readSector"};
    }
}

void DiskImage::writeSector(SectorAddress address, const SectorBuffer& from) {
    if (!device("writeSector").writeRecord(recordIndex(address), from)) {
        throw RunError{run_error_code::WRITE_FAILED, "writeSector"};
    }
}

// Every address becomes a record index before the device is asked to write, and one failure stands
// for the whole batch.
void DiskImage::writeSectors(std::span<const SectorAddress> addresses,
                             std::span<const SectorBuffer> sectors) {
    std::vector<std::uint64_t> indices;
    indices.reserve(addresses.size());
    for (SectorAddress address : addresses) indices.push_back(recordIndex(address));
    if (!device("writeSector").writeRecords(indices, sectors)) {
        throw RunError{run_error_code::WRITE_FAILED, "writeSector"};
    }
}

bool DiskImage::holdsTwoVolumes() const {
    return recordCount() > SECTORS_PER_VOLUME;
}

// `part` counts from 1: part 1 gives offset 0, part 2 gives SECTORS_PER_VOLUME, the record just
// after the first volume.
void DiskImage::selectVolume(unsigned part) {
    partOffset_ = std::uint16_t((part - 1) * SECTORS_PER_VOLUME);
}

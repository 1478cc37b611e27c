#include "file_sector_device.h"

bool FileSectorDevice::readRecord(std::uint64_t index, SectorBuffer& into) {
    return file_.readAt(index * SECTOR_SIZE, into.data(), SECTOR_SIZE) == SECTOR_SIZE;
}

bool FileSectorDevice::writeRecord(std::uint64_t index, const SectorBuffer& from) {
    return file_.writeAt(index * SECTOR_SIZE, from.data(), SECTOR_SIZE) == SECTOR_SIZE;
}

#include "file_part.h"

#include "geometry.h"

std::vector<std::uint8_t> filePartName(std::span<const std::uint8_t> baseName, unsigned partIndex) {
    std::vector<std::uint8_t> name(baseName.begin(), baseName.end());
    name.push_back(std::uint8_t(FIRST_PART_DIGIT + partIndex));
    return name;
}

std::uint64_t sectorsNeeded(std::uint64_t length) {
    const std::uint64_t dataSectors = length / SECTOR_SIZE + 1;
    const std::uint64_t listSectors =
        (dataSectors + DATA_SECTORS_PER_PART - 1) / DATA_SECTORS_PER_PART;
    return dataSectors + listSectors;
}

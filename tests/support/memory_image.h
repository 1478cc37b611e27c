#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "disk_image.h"
#include "memory_device.h"

// A DiskImage over bytes in memory, with the disk and its logs in reach.
struct MemoryImage {
    explicit MemoryImage(std::vector<std::uint8_t> bytes)
        : disk{std::move(bytes), {}, {}, 0, false, {}},
          image(std::make_unique<MemoryDevice>(disk)) {}

    MemoryDisk disk;
    DiskImage image;
};

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "disk_image.h"
#include "memory_device.h"

// A DiskImage over bytes in memory, with the device kept in reach for its read log.
struct MemoryImage {
    explicit MemoryImage(std::vector<std::uint8_t> bytes)
        : owned(std::make_unique<MemoryDevice>(std::move(bytes))),
          device(owned.get()),
          image(std::move(owned)) {}

    std::unique_ptr<MemoryDevice> owned;
    MemoryDevice* device;
    DiskImage image;
};

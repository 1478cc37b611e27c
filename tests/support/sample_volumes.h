#pragma once

#include <cstdint>
#include <vector>

#include "volume_builder.h"

// A volume in use: FIRST (1,000 bytes, at (1,15) with data (1,14)-(1,11)), a deleted entry
// GONE and SECOND (300 bytes), for runs that must leave what was there alone.
inline std::vector<std::uint8_t> partlyUsedVolume() {
    VolumeBuilder builder;
    builder.textFile(agatCodes("FIRST"), std::vector<std::uint8_t>(1000, 0xC1));
    builder.deletedEntry(agatCodes("GONE"));
    builder.textFile(agatCodes("SECOND"), std::vector<std::uint8_t>(300, 0xC2));
    return builder.build();
}

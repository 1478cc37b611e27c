#pragma once

#include <cstdint>
#include <vector>

#include "image_offsets.h"
#include "volume_builder.h"

// A volume in use: FIRST (1,000 bytes, at (1,15) with data (1,14)-(1,11)), a deleted entry
// GONE and SECOND (300 bytes), for runs that must leave what was there alone.
// HOLE, a text of three data sectors (256 A, 256 B, one C) whose list leaves its second pair
// empty before the third, the sector it named free in the map again; the boot sector (0,13)
// the empty pair's bytes would name is filled with Z, which no reader may give.
inline std::vector<std::uint8_t> volumeWithAHole() {
    VolumeBuilder builder;
    std::vector<std::uint8_t> text(256, 0xC1);
    text.insert(text.end(), 256, 0xC2);
    text.push_back(0xC3);
    builder.textFile(agatCodes("HOLE"), text);
    builder.sector({1, 15})[tsListPairTrack(1)] = 0;
    builder.sector({0, 13}).fill(0xDA);
    std::vector<std::uint8_t> image = builder.build();
    image[freeMapByte({1, 13})] |= 0x20;  // sectors 15..8 of the track: 13 is bit 5
    return image;
}

inline std::vector<std::uint8_t> partlyUsedVolume() {
    VolumeBuilder builder;
    builder.textFile(agatCodes("FIRST"), std::vector<std::uint8_t>(1000, 0xC1));
    builder.deletedEntry(agatCodes("GONE"));
    builder.textFile(agatCodes("SECOND"), std::vector<std::uint8_t>(300, 0xC2));
    return builder.build();
}

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "geometry.h"

constexpr std::size_t TRACK_SIZE = SECTORS_PER_TRACK * SECTOR_SIZE;
using TrackBuffer = std::array<std::uint8_t, TRACK_SIZE>;

// Track 17 of a blank volume: the volume table of contents in sector 0, with tracks 1-16
// and 18-34 free, and an empty catalog chain (17,15) -> (17,14) -> ... -> (17,1) of 105
// entries.
TrackBuffer blankCatalogTrack();

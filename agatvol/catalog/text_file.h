#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "sector.h"

class DiskImage;

// Called before each data sector of a text is read, with its number (from 1) and the count of
// all of them, so that the progress a reader shows reaches the sector a fault stops at.
using SectorProgress = std::function<void(std::uint64_t sector, std::uint64_t sectors)>;

// The Agat codes of a text stored under these track/sector lists, one after the other (the
// parts of a split text), handed over piece by piece in order: each data sector up to its
// first 0x00, line ends as 0x8D. Every list is read before the first data sector, since the
// progress counts the sectors of all of them.
void forEachTextPiece(DiskImage& image, std::span<const SectorAddress> firstLists,
                      const std::function<void(std::span<const std::uint8_t>)>& piece,
                      const SectorProgress& progress = {});

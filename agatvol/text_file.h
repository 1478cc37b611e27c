#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "sector.h"

class DiskImage;

// The Agat codes of a text file whose first track/sector list is at `firstList`, handed over
// piece by piece in order: each data sector up to its first 0x00, line ends as 0x8D.
void forEachTextPiece(DiskImage& image, SectorAddress firstList,
                      const std::function<void(std::span<const std::uint8_t>)>& piece);

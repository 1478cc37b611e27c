#pragma once

#include <cstdint>
#include <vector>

#include "sector.h"

class DiskImage;

// The Agat codes of a text file whose first track/sector list is at `firstList`, appended to
// `codes`: each data sector up to its first 0x00, line ends as 0x8D.
void appendTextCodes(DiskImage& image, SectorAddress firstList, std::vector<std::uint8_t>& codes);

#pragma once

#include <string>

#include "sector.h"

class DiskImage;

// The whole text of a text file whose first track/sector list is at `firstList`, in code
// page 866 with CR LF for each Agat line end, each data sector up to its first 0x00.
std::string readTextFile(DiskImage& image, SectorAddress firstList);

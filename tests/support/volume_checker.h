#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Walks a volume of an image and lists what is wrong with it: every file's list and data
// sectors marked in use in the free map, no sector in two places, catalog and lists well
// formed (addresses on the volume, chains that end, text entries whose sector count is their
// number of data sectors). An empty list means the volume is consistent.
std::vector<std::string> checkVolume(const std::vector<std::uint8_t>& image, unsigned part = 1);

struct CatalogFile {
    std::vector<std::uint8_t> name;  // 30 Agat codes
    std::uint8_t type;
    std::uint16_t sectorCount;
    std::vector<std::uint8_t> text;  // the data sectors up to each one's first 0x00
};

// The live entries of the catalog, in chain order, with their text.
std::vector<CatalogFile> listFiles(const std::vector<std::uint8_t>& image, unsigned part = 1);

// What an import may change on an image: sectors that were free in the map of the volume it
// read, free-map bits of that volume's table (taken, never given back), and catalog entries
// that were free (first byte 0x00 or 0xFF). An image may grow when a free sector lies past
// its end; what it grows by elsewhere is zero fill. Lists every other byte that differs
// between the image before and after; an empty list means nothing else changed.
// The same rule for one write of a whole record: empty when it may be made.
std::string forbiddenChangeInWrite(const std::vector<std::uint8_t>& before, std::uint64_t record,
                                   const std::uint8_t* written, unsigned part = 1);

std::vector<std::string> changesBeyondFreeSpace(const std::vector<std::uint8_t>& before,
                                                const std::vector<std::uint8_t>& after,
                                                unsigned part = 1);

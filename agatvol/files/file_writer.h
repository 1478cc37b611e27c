#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "catalog.h"
#include "fil_container.h"

class DiskImage;
class UsedSectors;
struct Vtoc;

// One file of any type as it is to stand on a volume: one entry, its name, its type byte
// (the lock bit as it is to be), the service bytes of its first list, and its data sectors.
struct FileToWrite {
    std::vector<std::uint8_t> name;  // catalog codes, at most 30
    FileTypeCode type = FILE_TYPE_TEXT;
    std::array<std::uint8_t, FIL_SERVICE_LENGTH> service{};
    std::span<const std::uint8_t> data;  // whole sectors; a last part sector filled with zeros
};

// The data sectors the file takes (at least one, for a file of no bytes), and its sectors in
// all, its lists of 122 pairs counted.
std::uint64_t dataSectorsOf(const FileToWrite& file);
std::uint64_t sectorsToWrite(const FileToWrite& file);

// Writes the file in the entry at `slot`: every sector taken free in the map and named by
// nothing in `used`, its lists chained (bytes 1-2 the next list, bytes 5-6 the file's sector
// number of the list's first pair, the service bytes in the first list only); then, in the
// order a crash cannot turn into a wrong file, the data and the lists, a barrier, the map,
// a barrier, and the entry in one catalog sector write. The entry counts the data sectors.
// The caller has seen that the volume has the room.
void writeFileEntry(DiskImage& image, Vtoc& vtoc, const UsedSectors& used, CatalogSlot slot,
                    const FileToWrite& file);

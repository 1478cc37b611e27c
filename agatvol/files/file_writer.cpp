/*
 * Stores one file by building all its sectors in memory first and writing them afterwards. The
 * size functions and the layout share one data sector count, so the room counted beforehand
 * matches what is taken. The layout takes addresses from the map and hands back buffers ready to
 * write; the catalog entry, written last, points at the first list.
 */
#include "file_writer.h"

#include <algorithm>

#include "disk_image.h"
#include "run_error.h"
#include "ts_list.h"
#include "vtoc.h"

// Rounds up, so 257 bytes take 2 sectors; no bytes still take 1.
std::uint64_t dataSectorsOf(const FileToWrite& file) {
    return std::max<std::uint64_t>(1, (file.data.size() + SECTOR_SIZE - 1) / SECTOR_SIZE);
}

// With 122 pairs to a list, 122 data sectors need 123 in all, and 123 need 125.
std::uint64_t sectorsToWrite(const FileToWrite& file) {
    const std::uint64_t data = dataSectorsOf(file);
    return data + (data + PAIRS_PER_LIST - 1) / PAIRS_PER_LIST;
}

namespace {

SectorAddress allocated(Vtoc& vtoc, AllocationCursor& cursor, const UsedSectors& used) {
    SectorAddress address;
    if (!vtoc.allocateSector(cursor, address, used)) {
        throw RunError{run_error_code::WRITE_FAILED, "allocateSector"};
    }
    return address;
}

// The file's sectors as they will stand: each list, then the data it names, from the map.
struct LaidOut {
    // Parallel to `sectors`: the address at an index is where the buffer at that index goes.
    std::vector<SectorAddress> addresses;
    std::vector<SectorBuffer> sectors;
    SectorAddress firstList;
};

LaidOut layOut(Vtoc& vtoc, const UsedSectors& used, const FileToWrite& file) {
    LaidOut out;
    AllocationCursor cursor;
    const std::uint64_t data = dataSectorsOf(file);
    std::size_t previousList = 0;
    for (std::uint64_t k = 0; k < data; ++k) {
        const unsigned pair = unsigned(k % PAIRS_PER_LIST);
        if (pair == 0) {
            const SectorAddress list = allocated(vtoc, cursor, used);
            if (k == 0) {
                out.firstList = list;
            } else {
                out.sectors[previousList][TS_LIST_NEXT_TRACK] = list.track;
                out.sectors[previousList][TS_LIST_NEXT_SECTOR] = list.sector;
            }
            // Kept as an index because `sectors` grows, which can move its buffers and would leave
            // a reference dangling.
            previousList = out.sectors.size();
            out.addresses.push_back(list);
            SectorBuffer& bytes = out.sectors.emplace_back();
            bytes.fill(0);
            if (k == 0)
                std::copy(file.service.begin(), file.service.end(),
                          bytes.begin() + TS_LIST_SERVICE);
            // The second list gets 122, the number of the first data sector it names.
            putU16le(bytes.data(), TS_LIST_SECTOR_OFFSET, std::uint16_t(k));
        }
        const SectorAddress at = allocated(vtoc, cursor, used);
        setTsListPair(out.sectors[previousList], pair, at);
        out.addresses.push_back(at);
        SectorBuffer& bytes = out.sectors.emplace_back();
        bytes.fill(0);
        // Both ends are clamped to the data, so an empty file copies nothing and its one sector
        // stays zero.
        const std::size_t start = std::min<std::size_t>(file.data.size(), k * SECTOR_SIZE);
        const std::size_t end = std::min<std::size_t>(file.data.size(), start + SECTOR_SIZE);
        std::copy(file.data.begin() + long(start), file.data.begin() + long(end), bytes.begin());
    }
    return out;
}

}  // namespace

void writeFileEntry(DiskImage& image, Vtoc& vtoc, const UsedSectors& used, CatalogSlot slot,
                    const FileToWrite& file) {
    // A failed allocation throws here, before the image is written.
    const LaidOut out = layOut(vtoc, used, file);
    image.writeSectors(out.addresses, out.sectors);
    image.barrier();
    writeVtoc(image, vtoc);
    image.barrier();
    changeCatalogEntries(image, {slot}, [&](std::uint8_t* entry, std::size_t) {
        setCatalogEntry(entry, out.firstList, file.type, file.name,
                        std::uint16_t(dataSectorsOf(file)));
    });
}

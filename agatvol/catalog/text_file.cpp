/*
 * Gathers the data sector addresses of all parts into one array, then reads them one by one into a
 * single buffer and hands out the text of each.
 */
#include "text_file.h"

#include <vector>

#include "agat_text.h"
#include "disk_image.h"
#include "ts_list.h"

void forEachTextPiece(DiskImage& image, std::span<const SectorAddress> firstLists,
                      const std::function<void(std::span<const std::uint8_t>)>& piece,
                      const SectorProgress& progress) {
    std::vector<SectorAddress> sectors;
    for (SectorAddress list : firstLists) {
        const std::vector<SectorAddress> listed = readDataSectorAddresses(image, list);
        sectors.insert(sectors.end(), listed.begin(), listed.end());
    }
    SectorBuffer data;
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        if (progress) progress(i + 1, sectors.size());
        // Reported to progress all the same, so with 3 sectors the numbers still run 1, 2, 3.
        if (isHole(sectors[i])) continue;  // no text there
        image.readSector(sectors[i], data);
        piece(untilTextEnd(data));
    }
}

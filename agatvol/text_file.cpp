/*
 * Walks a text file's data sectors in list order and hands on each one's codes up to the text's
 * end.
 */
#include "text_file.h"

#include "agat_text.h"
#include "disk_image.h"
#include "ts_list.h"

void forEachTextPiece(DiskImage& image, SectorAddress firstList,
                      const std::function<void(std::span<const std::uint8_t>)>& piece) {
    SectorBuffer data;
    for (SectorAddress sector : readDataSectorAddresses(image, firstList)) {
        image.readSector(sector, data);
        piece(untilTextEnd(data));
    }
}

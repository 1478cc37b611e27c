#include "text_file.h"

#include <algorithm>

#include "agat_text.h"
#include "disk_image.h"
#include "ts_list.h"

void appendTextCodes(DiskImage& image, SectorAddress firstList, std::vector<std::uint8_t>& codes) {
    SectorBuffer data;
    for (SectorAddress sector : readDataSectorAddresses(image, firstList)) {
        image.readSector(sector, data);
        codes.insert(codes.end(), data.begin(), std::find(data.begin(), data.end(), AGAT_TEXT_END));
    }
}

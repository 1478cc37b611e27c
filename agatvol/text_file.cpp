#include "text_file.h"

#include "agat_text.h"
#include "disk_image.h"
#include "ts_list.h"

std::string readTextFile(DiskImage& image, SectorAddress firstList) {
    std::string text, sectorText;
    SectorBuffer data;
    for (SectorAddress sector : readDataSectorAddresses(image, firstList)) {
        image.readSector(sector, data);
        decodeTextSector(data, sectorText);
        text += sectorText;
    }
    return text;
}

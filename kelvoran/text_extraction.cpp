#include "text_extraction.h"

#include <cstdint>

#include "catalog.h"
#include "charset.h"
#include "console.h"
#include "disk_image.h"
#include "extractor_files.h"
#include "progress.h"
#include "ts_list.h"
#include "vtoc.h"

namespace {

constexpr std::size_t OUTPUT_NAME_LENGTH = 8;
constexpr std::uint8_t TEXT_END = 0x00;
constexpr std::uint8_t LINE_END = 0x8D;

// The name becomes one file name inside the output folder whatever is typed, so the
// host's path separators never reach the file system.
bool isPathSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\' || c == ':';
#else
    return c == '/';
#endif
}

}  // namespace

std::string makeOutputName(std::string_view typedName) {
    std::string name(typedName);
    for (char& c : name) {
        if (c == '.' || isPathSeparator(c)) c = '_';
    }
    if (name.size() > OUTPUT_NAME_LENGTH) name.resize(OUTPUT_NAME_LENGTH);
    for (char& c : name) c = char(pcToLatinNameChar(std::uint8_t(c)));
    return name;
}

void convertTextSector(const std::uint8_t* sector, std::string& converted) {
    converted.clear();
    for (std::size_t i = 0; i < SECTOR_SIZE && sector[i] != TEXT_END; ++i) {
        if (sector[i] == LINE_END) {
            converted += "\r\n";
        } else {
            converted += char(agatToPcChar(sector[i]));
        }
    }
}

int extractText(Console& console, DiskImage& image, const Vtoc& vtoc, ExtractorFiles& files,
                std::string_view outputPrefix) {
    console.write(" Enter Agat file name:");
    std::string typed;
    console.readLine(typed);
    if (typed.size() > FILE_NAME_LENGTH) typed.resize(FILE_NAME_LENGTH);

    const auto list = findCatalogEntry(image, vtoc, typed, FILE_TYPE_TEXT);
    if (!list) {
        console.writeLine("\a File Not Found");
        return 0;
    }
    const std::string outputPath = std::string(outputPrefix) +
                                   console.hostEncoding().toHost(makeOutputName(typed)) + ".txt";
    const auto output = files.createOutput(outputPath);
    console.writeLine(" Processing...");
    console.writeLine("");

    const std::vector<SectorAddress> sectors = readDataSectorAddresses(image, *list);
    SectorBuffer data;
    std::string converted;
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        writeProgress(console, roundedPercent(i + 1, sectors.size()));
        image.readSector(sectors[i], data);
        convertTextSector(data.data(), converted);
        output->write(converted);
    }
    image.close();
    return 0;
}

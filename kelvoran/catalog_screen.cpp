#include "catalog_screen.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "agat_colours.h"
#include "catalog.h"
#include "charset.h"
#include "console.h"
#include "cp866.h"
#include "vtoc.h"

namespace {

constexpr std::uint8_t HEADING_FOREGROUND = 10;  // light green
constexpr unsigned ENTRIES_PER_PAUSE = 20;
constexpr unsigned LARGEST_SHOWN_SIZE = 999;

// Background 0 is normal state; any other background is inverse.
bool isInverse(std::uint8_t attribute) {
    return (attribute & 0x70) != 0;
}

std::string typeColumn(FileTypeCode type) {
    return std::string("    ") + fileTypeLetter(type) + "  ";
}

std::string sizeColumn(std::uint16_t sectorCount) {
    const std::string digits = std::to_string(std::min<unsigned>(sectorCount, LARGEST_SHOWN_SIZE));
    return std::string(3 - digits.size(), '0') + digits;
}

void writeAgatText(Console& console, std::span<const std::uint8_t> codes) {
    for (std::uint8_t code : codes) console.write(char(agatDisplayChar(console, code)));
}

void writeEntryLine(Console& console, const CatalogEntry& entry) {
    console.write(typeColumn(entry.fileType()));
    console.write(sizeColumn(entry.sectorCount()));
    console.write("   ");
    writeAgatText(console, entry.fileName());
    console.writeLine("");
}

void writeEntries(Console& console, DiskImage& image, const Vtoc& vtoc) {
    unsigned shown = 0;
    forEachLiveEntry(image, vtoc, [&](const CatalogEntry& entry) {
        if (++shown % ENTRIES_PER_PAUSE == 0) console.readKey();
        writeEntryLine(console, entry);
        return WalkStep::next;
    });
}

}  // namespace

std::uint8_t agatDisplayChar(Console& console, std::uint8_t code) {
    const std::uint8_t attribute = console.attribute();
    const auto colour =
        std::find(AGAT_COLOURS_BY_PC_COLOUR.begin(), AGAT_COLOURS_BY_PC_COLOUR.end(), code);
    if (code == AGAT_NORMAL) {
        if (isInverse(attribute)) console.setAttribute(((attribute >> 4) & 0x07) + 8);
    } else if (code == AGAT_INVERSE) {
        if (!isInverse(attribute)) console.setAttribute(std::uint8_t((attribute & 0x07) << 4));
    } else if (colour != AGAT_COLOURS_BY_PC_COLOUR.end()) {
        // PC colour p: its bright form p + 8 as the foreground in normal state, p itself as
        // the background in inverse state.
        const auto pcColour = std::uint8_t(colour - AGAT_COLOURS_BY_PC_COLOUR.begin() + 1);
        if (isInverse(attribute)) {
            console.setAttribute(std::uint8_t(pcColour << 4));
        } else {
            console.setForeground(pcColour + 8);
        }
    }
    return agatToPcChar(code);
}

void listCatalog(Console& console, DiskImage& image, const Vtoc& vtoc) {
    const std::uint8_t saved = console.attribute();
    console.clearScreen();
    console.setBackground(0);
    console.setForeground(HEADING_FOREGROUND);
    console.writeLine(cp866FromUtf8("   К А Т А Л О Г"));
    console.writeLine("");
    writeAgatText(console, vtoc.title());
    console.writeLine("");
    writeEntries(console, image, vtoc);
    console.writeLine("");
    console.writeLine(cp866FromUtf8("  Свободных блоков:") +
                      std::to_string(vtoc.countFreeSectors()));
    console.writeLine("");
    console.setAttribute(saved);
}

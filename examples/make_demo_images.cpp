// Builds the demo images from the demo texts: demo.dsk, one volume with a colourful catalog
// of more than a screen, and two_volumes.dsk, an image that holds two volumes.
//
//   make_demo_images TEXTS_FOLDER OUTPUT_FOLDER

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "agat_colours.h"
#include "agat_text.h"
#include "cp866.h"
#include "file_name.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t NORMAL = AGAT_NORMAL, INVERSE = AGAT_INVERSE;
constexpr std::uint8_t YELLOW = AGAT_YELLOW, GREEN = AGAT_GREEN, CYAN = AGAT_CYAN, RED = AGAT_RED,
                       WHITE = AGAT_WHITE;

// UTF-8 text as the importer stores it.
Bytes agatText(const std::string& utf8) {
    const std::string pc = cp866FromUtf8(utf8);
    Bytes codes(pc.size());
    const auto encoded = AgatTextEncoder().encode(
        std::span(reinterpret_cast<const std::uint8_t*>(pc.data()), pc.size()), codes);
    codes.resize(encoded.stored);
    return codes;
}

// A name as the importer stores it.
Bytes agatName(const std::string& utf8) {
    return catalogNameCodes(cp866FromUtf8(utf8));
}

Bytes operator+(Bytes left, const Bytes& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A log long enough to need a second track/sector list (more than 122 sectors).
std::string longLog() {
    std::string log = "JOURNAL OF THE DISK COPIER\n\n";
    for (int entry = 1; entry <= 700; ++entry) {
        char line[96];
        std::snprintf(line, sizeof line,
                      "%04d  track %02d  sector %02d  copied, checked, all bytes equal\n", entry,
                      entry % 35, entry % 16);
        log += line;
    }
    return log + "END OF JOURNAL\n";
}

// The programs are only entries, each with an empty list of its own, so that the volume is
// sound: every sector in use belongs to one file.
Bytes demoVolume(const std::string& texts) {
    VolumeBuilder volume;
    volume.title(Bytes{YELLOW} + agatName("ДЕМО-ДИСК") + Bytes{WHITE} + agatName(" АГАТ ") +
                 Bytes{INVERSE} + agatName("1987") + Bytes{NORMAL});
    volume.textFile(agatName("README"), agatText(readText(texts + "/readme.txt")));
    volume.textFile(agatName("LETTER"), agatText(readText(texts + "/letter.txt")));
    volume.textFile(agatName("ДНЕВНИК"), agatText(readText(texts + "/diary.txt")));
    volume.deletedEntry(agatName("OLD.DRAFT"));
    volume.textFile(agatName("СТИХИ"), agatText(readText(texts + "/verse.txt")));
    volume.textFile(agatName("JOURNAL.LOG"), agatText(longLog()));
    volume.entry(Bytes{INVERSE} + agatName("NEW!") + Bytes{NORMAL}, 0x04, volume.allocate(), 33);
    volume.entry(Bytes{RED} + agatName("ИГРА") + Bytes{GREEN}, 0x04, volume.allocate(), 112);
    volume.entry(Bytes{CYAN} + agatName("ЗВЕЗДЫ") + Bytes{INVERSE} + agatName("*") + Bytes{NORMAL},
                 0x02, volume.allocate(), 48);
    const char* programs[] = {"БЕЙСИК",  "ASSEMBLER", "ЛОГО",        "ПАСКАЛЬ", "EDITOR",
                              "ГРАФИКА", "МУЗЫКА",    "DISKCOPY",    "ФОРМАТ",  "ШАХМАТЫ",
                              "TETRIS",  "КАЛЕНДАРЬ", "ТЕСТ ПАМЯТИ", "ЧАСЫ"};
    const std::uint8_t types[] = {0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    for (std::size_t i = 0; i < std::size(programs); ++i) {
        volume.entry(agatName(programs[i]), types[i % std::size(types)], volume.allocate(),
                     std::uint16_t(5 + 17 * i));
    }
    return volume.build();
}

Bytes twoVolumes(const std::string& texts) {
    VolumeBuilder first, second;
    first.title(agatName("TOM 1"));
    first.textFile(agatName("LETTER"), agatText(readText(texts + "/letter.txt")));
    second.title(Bytes{YELLOW} + agatName("TOM 2"));
    second.textFile(agatName("СТИХИ"), agatText(readText(texts + "/verse.txt")));
    return first.build() + second.build();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_demo_images TEXTS_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string texts = argv[1], output = argv[2];
    try {
        writeBytesToFile(output + "/demo.dsk", demoVolume(texts));
        writeBytesToFile(output + "/two_volumes.dsk", twoVolumes(texts));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_demo_images: %s\n", error.what());
        return 1;
    }
    return 0;
}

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

// The file kinds of the demo's programs, by their type byte.
constexpr std::uint8_t TYPE_BASIC = 0x02, TYPE_BINARY = 0x04, TYPE_LOCKED_TEXT = 0x80;

Bytes littleEndianWord(unsigned value) {
    return {std::uint8_t(value & 0xFF), std::uint8_t(value >> 8)};
}

// Bytes that fill exactly `sectors` data sectors once `header` bytes stand before them:
// short of the last sector's end, so that its rest is zero as a writer leaves it.
std::size_t bodyLength(unsigned sectors, std::size_t header) {
    return sectors * 256u - header - 20;
}

// A machine-code body: a small print loop, again and again, each copy with its own operand.
Bytes machineCode(std::size_t length) {
    Bytes code;
    for (unsigned copy = 0; code.size() < length; ++copy) {
        const Bytes loop = {
            0xA2, 0x00, 0xBD, std::uint8_t(copy), 0x09, 0xF0, 0x06, 0x20, 0xED, 0xFD, 0xE8,
            0xD0, 0xF5, 0x60};
        code.insert(code.end(), loop.begin(), loop.end());
    }
    code.resize(length);
    return code;
}

// A binary as the DOS writes one: the load address and the length, two little-endian words,
// then the bytes that are loaded.
Bytes binaryFile(unsigned sectors, unsigned loadAddress) {
    const Bytes code = machineCode(bodyLength(sectors, 4));
    return littleEndianWord(loadAddress) + littleEndianWord(unsigned(code.size())) + code;
}

constexpr unsigned BASIC_PROGRAM_START = 0x0801;
constexpr std::uint8_t TOKEN_PRINT = 0xBA, TOKEN_GOTO = 0xAB;

// One line as BASIC keeps it in memory: the address of the next line, the line number, the
// line's tokens and characters, 0x00.
void appendBasicLine(Bytes& program, unsigned number, const Bytes& tokens) {
    const std::size_t lineLength = 4 + tokens.size() + 1;
    const unsigned next = BASIC_PROGRAM_START + unsigned(program.size() + lineLength);
    program = program + littleEndianWord(next) + littleEndianWord(number) + tokens + Bytes{0x00};
}

// A BASIC program as the DOS writes one: its length word, then the program as BASIC keeps
// it in memory from 0x0801 on, lines that print and a last one that goes back to the first;
// a next-line address of zero ends the program.
Bytes basicFile(unsigned sectors) {
    const std::size_t length = bodyLength(sectors, 2);
    const Bytes goBack = {TOKEN_GOTO, '1', '0'};
    const std::size_t lastLineAndEnd = 4 + goBack.size() + 1 + 2;
    Bytes program;
    unsigned number = 10;
    for (;; number += 10) {
        const std::string said = "\"DEMO LINE " + std::to_string(number) + "\"";
        const Bytes tokens = Bytes{TOKEN_PRINT} + Bytes(said.begin(), said.end());
        if (program.size() + 4 + tokens.size() + 1 + lastLineAndEnd > length) break;
        appendBasicLine(program, number, tokens);
    }
    appendBasicLine(program, number, goBack);
    program = program + littleEndianWord(0);
    return littleEndianWord(unsigned(program.size())) + program;
}

// A text that fills `sectors` data sectors, ended by its 0x00 in the last one.
Bytes textOfSectors(const std::string& title, unsigned sectors) {
    Bytes text = agatText(title + "\n\n");
    for (unsigned line = 1;; ++line) {
        const Bytes next = agatText(std::to_string(line) + ". " + title + ": ЗАПИСЬ, СТРОКА " +
                                    std::to_string(line) + "\n");
        if (text.size() + next.size() >= sectors * 256u - 20) break;
        text = text + next;
    }
    return text + Bytes{0x00};
}

// A record file of the other kinds: its length word, then fixed records of Agat codes.
Bytes recordFile(const std::string& name, unsigned sectors) {
    const std::size_t length = bodyLength(sectors, 2);
    Bytes records;
    for (unsigned record = 1; records.size() < length; ++record) {
        records = records + agatText(name + " " + std::to_string(record) + "\n");
    }
    records.resize(length);
    return littleEndianWord(unsigned(records.size())) + records;
}

// The bytes of a demo program of the given type, in the given number of data sectors.
Bytes programBytes(const std::string& name, std::uint8_t type, unsigned sectors) {
    switch (type) {
        case TYPE_BASIC:
            return basicFile(sectors);
        case TYPE_BINARY:
            return binaryFile(sectors, 0x6000);
        case TYPE_LOCKED_TEXT:
            return textOfSectors(name, sectors);
        default:
            return recordFile(name, sectors);
    }
}

// Every entry holds data of its shown size, so that the volume is sound: every sector in
// use belongs to one file, and the free map says so.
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
    volume.file(Bytes{INVERSE} + agatName("NEW!") + Bytes{NORMAL}, TYPE_BINARY,
                binaryFile(3, 0x0C00));
    volume.file(Bytes{RED} + agatName("ИГРА") + Bytes{GREEN}, TYPE_BINARY, binaryFile(24, 0x6000));
    volume.file(Bytes{CYAN} + agatName("ЗВЕЗДЫ") + Bytes{INVERSE} + agatName("*") + Bytes{NORMAL},
                TYPE_BASIC, basicFile(12));
    const char* programs[] = {"БЕЙСИК",  "ASSEMBLER", "ЛОГО",        "ПАСКАЛЬ", "EDITOR",
                              "ГРАФИКА", "МУЗЫКА",    "DISKCOPY",    "ФОРМАТ",  "ШАХМАТЫ",
                              "TETRIS",  "КАЛЕНДАРЬ", "ТЕСТ ПАМЯТИ", "ЧАСЫ"};
    const std::uint8_t types[] = {TYPE_BASIC, TYPE_BINARY,     0x08, 0x10, 0x20,
                                  0x40,       TYPE_LOCKED_TEXT};
    for (std::size_t i = 0; i < std::size(programs); ++i) {
        const std::uint8_t type = types[i % std::size(types)];
        volume.file(agatName(programs[i]), type,
                    programBytes(programs[i], type, unsigned(1 + 2 * i)));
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

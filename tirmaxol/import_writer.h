#pragma once

#include <cstdint>
#include <vector>

class Console;
class DiskImage;
class InputText;
struct Vtoc;

// What the start-up hands the writer.
struct ImportJob {
    DiskImage& image;
    Vtoc& vtoc;
    InputText& input;
    std::uint64_t inputLength;
    std::vector<std::uint8_t> agatName;  // catalog name codes, at most 12
};

// The catalog can run out of free entries before the text is stored; the parts written by
// then stay on the volume, with their sectors marked in use.
enum class ImportOutcome { imported, noFreeFilePart };

struct ImportResult {
    ImportOutcome outcome;
    unsigned parts;  // file parts written
};

// Stores the text as file parts of at most 80 data sectors, each with its catalog entry and
// track/sector list, then writes the free map back.
ImportResult importText(Console& console, const ImportJob& job);

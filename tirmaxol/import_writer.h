#pragma once

#include <cstdint>
#include <string>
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
    std::string inputPath;               // as given on the command line, for the summary
};

// Stores the text as file parts of at most 80 data sectors, each with its catalog entry and
// track/sector list, then writes the free map back. Gives the exit status.
int importText(Console& console, const ImportJob& job);

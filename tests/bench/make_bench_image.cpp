// Writes an image holding one long text, BENCH, of 240 data sectors (two track/sector
// lists), or with "blank" a blank volume.
//
//   make_bench_image IMAGE [blank]

#include <cstdio>
#include <string>

#include "volume_builder.h"

int main(int argc, char** argv) {
    const bool blank = argc == 3 && std::string(argv[2]) == "blank";
    if (argc != 2 && !blank) {
        std::fprintf(stderr, "usage: make_bench_image IMAGE [blank]\n");
        return 2;
    }
    std::vector<std::uint8_t> text;
    while (text.size() < 240 * 256 - 64) {
        const auto line = agatCodes("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789");
        text.insert(text.end(), line.begin(), line.end());
        text.push_back(0x8D);
    }
    VolumeBuilder volume;
    if (!blank) volume.textFile(agatCodes("BENCH"), text);
    writeBytesToFile(argv[1], volume.build());
    return 0;
}

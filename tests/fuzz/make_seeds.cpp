// Writes the fuzzers' seed inputs: small and full volumes with texts, long files, damaged
// chains and two-volume images, each with a name or a text to go with it.
//
//   make_seeds EXTRACT_FOLDER IMPORT_FOLDER AGAT_FOLDER

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_runs.h"
#include "image_offsets.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One catalog with a short text, a deleted entry, a text of 130 * 256 = 33280 bytes and a bare
// entry that is given no text.
Bytes volumeWithFiles() {
    VolumeBuilder builder;
    builder.title({0x92, 0xC1, 0x82, 0xC2, 0x81});
    builder.textFile(agatCodes("HELLO"), {0xC8, 0xC9, 0x8D, 0xC1});
    builder.deletedEntry(agatCodes("OLD"));
    builder.textFile(agatCodes("LONG"), Bytes(130 * 256, 0xC1));
    builder.entry(agatCodes("PROG"), 0x04, {20, 1}, 999);
    return builder.build();
}

Bytes loopingCatalog() {
    VolumeBuilder builder;
    // Seven entries fill the sector, so a search for a free one has to follow the link.
    for (int i = 0; i < 7; ++i) builder.textFile(agatCodes("F"), {0xC1});
    // The chain starts at this sector, so the link leads back to it and a walk that merely follows
    // links would not end.
    builder.sector({17, 15})[CATALOG_NEXT_SECTOR] = 15;
    return builder.build();
}

// A first catalog sector, full, that links to the volume table itself.
Bytes chainThroughTheVolumeTable() {
    VolumeBuilder builder;
    for (int i = 0; i < 7; ++i) builder.textFile(agatCodes("F"), {0xC1});
    builder.sector({17, 15})[CATALOG_NEXT_TRACK] = 17;
    // Sector 0 of track 17 is the volume table, so an import looking for a free entry is led
    // there, and fuzzImport checks what it writes.
    builder.sector({17, 15})[CATALOG_NEXT_SECTOR] = 0;
    return builder.build();
}

}  // namespace

// Builds the volumes and writes each input in the format of its folder's fuzzer. The formats
// differ in the bytes before the image, so a file suits only the fuzzer it was made for.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_seeds EXTRACT_FOLDER IMPORT_FOLDER AGAT_FOLDER\n");
        return 2;
    }
    const std::string extract = argv[1], import = argv[2], agat = argv[3];
    const Bytes blank = VolumeBuilder().build();
    const Bytes files = volumeWithFiles();
    // Two volumes back to back exceed 560 records, which is when fuzzImport takes part 2 as a
    // volume of its own. Here part 2 is the blank one.
    Bytes two = files;
    two.insert(two.end(), blank.begin(), blank.end());
    writeBytesToFile(extract + "/hello", extractionInput(false, "HELLO", files));
    writeBytesToFile(extract + "/long", extractionInput(false, "LONG", files));
    writeBytesToFile(extract + "/loop", extractionInput(false, "F", loopingCatalog()));
    writeBytesToFile(extract + "/two", extractionInput(true, "X", two));
    // 300 records are 18 * 16 + 12, so the image ends inside track 18: the volume table and
    // catalog on track 17 are still there, but later sectors are missing.
    writeBytesToFile(
        extract + "/short",
        extractionInput(false, "HELLO", Bytes(files.begin(), files.begin() + 300 * 256)));
    // Line ends in both orders, CR LF and LF CR, and two bytes above 0x7F.
    const Bytes text = {'H', 'i', '\r', '\n', 'x', '\n', '\r', 0xA0, 0x80};
    writeBytesToFile(import + "/blank", importInput(false, text, blank));
    writeBytesToFile(import + "/files", importInput(false, Bytes(3000, 'a'), files));
    writeBytesToFile(import + "/loop", importInput(false, text, loopingCatalog()));
    writeBytesToFile(import + "/two", importInput(true, Bytes(600, '\n'), two));
    writeBytesToFile(import + "/empty", importInput(false, {}, files));
    writeBytesToFile(import + "/vtoc-chain",
                     importInput(false, text, chainThroughTheVolumeTable()));
    writeBytesToFile(agat + "/files", agatInput(0, files));
    // Flags 6 have bit 2 set, so the texts are taken out in code page 866, and bit 0 clear, for
    // part 1.
    writeBytesToFile(agat + "/json-cp866", agatInput(6, files));
    writeBytesToFile(agat + "/loop", agatInput(0, loopingCatalog()));
    writeBytesToFile(agat + "/two", agatInput(1, two));
    writeBytesToFile(agat + "/short",
                     agatInput(0, Bytes(files.begin(), files.begin() + 300 * 256)));
    return 0;
}

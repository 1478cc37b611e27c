#include "agat_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_name.h"
#include "file_part.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Encoded a byte at a time, so that a CR LF split between two pieces is seen too.
Bytes encode(const std::string& pc) {
    Bytes codes;
    AgatTextEncoder encoder;
    for (char c : pc) {
        const std::uint8_t byte = std::uint8_t(c);
        std::uint8_t code;
        if (encoder.encode(std::span(&byte, 1), std::span(&code, 1)).stored) codes.push_back(code);
    }
    return codes;
}

TEST(AgatTextEncoder, EveryPcLineEndBecomesOneAgatLineEnd) {
    const struct {
        std::string pc;
        Bytes agat;
    } cases[] = {
        {"A\r\nB", {0xC1, 0x8D, 0xC2}}, {"A\nB", {0xC1, 0x8D, 0xC2}},
        {"A\rB", {0xC1, 0x8D, 0xC2}},   {"\n\r", {0x8D, 0x8D}},  // LF CR is two line ends
        {"\r\r\n", {0x8D, 0x8D}},                                // a lone CR, then CR LF
        {"\r\n\n", {0x8D, 0x8D}},                                // CR LF, then a lone LF
        {"a\x07`", {0x41, 0x87, 0xA7}},                          // every other byte is its own code
    };
    for (const auto& c : cases) EXPECT_EQ(encode(c.pc), c.agat) << c.pc;
}

TEST(AgatTextEncoder, StopsWhenTheCodesAreFullAndTakesUpWhereItStopped) {
    const Bytes pc = {'A', '\r', '\n', 'B', 'C'};
    AgatTextEncoder encoder;
    Bytes agat(2);
    const auto first = encoder.encode(pc, agat);
    EXPECT_EQ(first.taken, 2u);  // A and CR; the LF waits for room
    EXPECT_EQ(first.stored, 2u);
    EXPECT_EQ(agat, (Bytes{0xC1, 0x8D}));
    const auto rest = encoder.encode(std::span(pc).subspan(2), agat);
    EXPECT_EQ(rest.taken, 3u);  // the LF of the CR LF gives nothing
    EXPECT_EQ(rest.stored, 2u);
    EXPECT_EQ(agat, (Bytes{0xC2, 0xC3}));
}

TEST(FileName, APathGivesTheShortNameAndItsCatalogCodes) {
    const struct {
        std::string path, name;
    } cases[] = {
        {"C:\\TEXTS\\letter.txt", "letter.txt"},
        {"docs/chapter-one.text", "chapter-.tex"},
        {"a:README", "README"},
        {"dir.d/noext", "noext"},
        {"x.tar.gz", "x.tar"},  // the extension is the dot and three more
    };
    for (const auto& c : cases) EXPECT_EQ(agatNameFromPath(c.path), c.name) << c.path;
    EXPECT_EQ(catalogNameCodes("Ab.1"), (Bytes{0xC1, 0xC2, 0xAE, 0xB1}));
}

TEST(FilePart, PartNamesEndInTheAgatDigitAndTheEstimateCountsAListPerPart) {
    EXPECT_EQ(filePartName(Bytes{0xC1}, 0), (Bytes{0xC1, 0xB0}));
    EXPECT_EQ(filePartName(Bytes{0xC1}, 6), (Bytes{0xC1, 0xB6}));
    // data sectors: length / 256 + 1; lists: one per 80 of them
    EXPECT_EQ(sectorsNeeded(0), 2u);
    EXPECT_EQ(sectorsNeeded(255), 2u);
    EXPECT_EQ(sectorsNeeded(256), 3u);
    EXPECT_EQ(sectorsNeeded(79 * 256 + 255), 81u);
    EXPECT_EQ(sectorsNeeded(80 * 256), 83u);
    EXPECT_EQ(sectorsNeeded(133375), 528u);  // the largest text a blank volume takes
}

}  // namespace

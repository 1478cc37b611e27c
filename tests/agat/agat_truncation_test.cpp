#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agat_tool.h"
#include "image_offsets.h"
#include "memory_files.h"
#include "recording_streams.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t VOLUME = 143360;
constexpr std::size_t TABLE_END = vtocByte(0) + SECTOR_SIZE;  // where the table of contents ends
constexpr std::size_t CATALOG_END = sectorStart({17, 15}) + SECTOR_SIZE;  // its first sector's
const std::string CATALOG_BREAK =
    "agat: i.dsk: a link names track 17 sector 15, past the end of the image\n";

struct AgatRun {
    int status;
    std::string output;
    std::string error;
};

AgatRun agatOn(const Bytes& image, const std::string& subcommand) {
    MemoryDisk disk{image, {}, {}, 0, false, {}};
    MemoryFiles files(disk);
    RecordingStreams streams;
    const int status = AgatTool(files, streams, HostEncoding::utf8(), {subcommand, "i.dsk"}).run();
    return {status, streams.output, streams.error};
}

// The length as agat writes it: 143,360.
std::string thousands(std::size_t number) {
    std::string digits = std::to_string(number);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

std::string tooShort(const char* what, std::size_t bytes) {
    return std::string(what) + " too short: " + thousands(bytes) +
           (bytes == 1 ? " byte" : " bytes") + ", a volume needs 143,360";
}

// Two sound volumes, one behind the other, cut at every length in sector steps up to two
// volumes and a sector, and at the odd byte around each step: ls and check say exactly what
// is wrong at each threshold, and nothing ever crashes.
TEST(Truncation, LsAndCheckNameTheShortVolumeAtEveryLength) {
    VolumeBuilder first, second;
    first.textFile(agatCodes("ONE"), agatCodes("1"));
    second.textFile(agatCodes("TWO"), agatCodes("2"));
    Bytes both = first.build();
    const Bytes back = second.build();
    both.insert(both.end(), back.begin(), back.end());
    both.push_back(0x55);
    both.resize(2 * VOLUME + 256 + 1, 0);
    std::vector<std::size_t> lengths;
    for (std::size_t at = 0; at <= 2 * VOLUME + 256; at += 256) {
        for (std::size_t length : {at, at + 1, at + 255}) lengths.push_back(length);
    }
    const std::string listedOne = "title: \nT     1  ONE\nfree: 526\n";
    for (std::size_t length : lengths) {
        SCOPED_TRACE(length);
        const Bytes image(both.begin(), both.begin() + long(length));
        const AgatRun ls = agatOn(image, "ls");
        const AgatRun check = agatOn(image, "check");
        if (length < VOLUME) {
            // Cut before its table of contents the volume is refused; after it, listed as far
            // as the cut lets the catalog be read, and the cut and the catalog's break said.
            const std::string cut = "agat: i.dsk: " + tooShort("image", length) + "\n";
            if (length < TABLE_END) {
                EXPECT_EQ(ls.output, "");
                EXPECT_EQ(ls.error, cut);
            } else if (length < CATALOG_END) {
                EXPECT_EQ(ls.output, "title: \nfree: 526\n");
                EXPECT_EQ(ls.error, cut + CATALOG_BREAK);
            } else {
                EXPECT_EQ(ls.output, listedOne);
                EXPECT_EQ(ls.error, cut);
            }
            EXPECT_EQ(ls.status, 1);
            // A cut is a finding, and what is left is checked once the table of contents
            // is there.
            EXPECT_EQ(check.error, "");
            if (length < TABLE_END) {
                EXPECT_EQ(check.output, "i.dsk: " + tooShort("image", length) + "\n");
            } else {
                EXPECT_TRUE(check.output.starts_with("i.dsk: " + tooShort("image", length) + "\n"))
                    << check.output;
            }
            EXPECT_EQ(check.status, 1);
        } else if (length < VOLUME + 256) {
            // Up to a sector more than a volume is read as one, and said to be no image size.
            const std::string warned =
                length == VOLUME ? ""
                                 : "agat: i.dsk: " + thousands(length) +
                                       " bytes is no Agat image size; read as one volume\n";
            EXPECT_EQ(ls.output, listedOne);
            EXPECT_EQ(ls.error, warned);
            EXPECT_EQ(ls.status, 0);
            EXPECT_EQ(check.output, "");
            EXPECT_EQ(check.error, warned);
            EXPECT_EQ(check.status, 0);
        } else if (length < 2 * VOLUME) {
            const std::string warned = "agat: i.dsk: " + thousands(length) +
                                       " bytes is no Agat image size; read as two volumes\n";
            const std::size_t part2 = length - VOLUME;
            const std::string cut = "agat: i.dsk: " + tooShort("part 2 is", part2) + "\n";
            if (part2 < TABLE_END) {
                EXPECT_EQ(ls.output, "i.dsk part 1:\n" + listedOne);
                EXPECT_EQ(ls.error, warned + cut);
            } else if (part2 < CATALOG_END) {
                EXPECT_EQ(ls.output,
                          "i.dsk part 1:\n" + listedOne + "\ni.dsk part 2:\ntitle: \nfree: 526\n");
                EXPECT_EQ(ls.error, warned + cut +
                                        "agat: i.dsk part 2: a link names track 17 "
                                        "sector 15, past the end of the image\n");
            } else {
                EXPECT_EQ(ls.output, "i.dsk part 1:\n" + listedOne +
                                         "\ni.dsk part 2:\ntitle: \nT     1  TWO\nfree: 526\n");
                EXPECT_EQ(ls.error, warned + cut);
            }
            EXPECT_EQ(ls.status, 1);
            EXPECT_EQ(check.error, warned);
            EXPECT_TRUE(check.output.starts_with(
                "i.dsk part 2: " + tooShort("part 2 is", length - VOLUME) + "\n"))
                << check.output;
            EXPECT_EQ(check.status, 1);
        } else {
            const std::string warned =
                length == 2 * VOLUME ? ""
                                     : "agat: i.dsk: " + thousands(length) +
                                           " bytes is no Agat image size; read as two volumes\n";
            EXPECT_EQ(ls.output, "i.dsk part 1:\n" + listedOne +
                                     "\ni.dsk part 2:\ntitle: \nT     1  TWO\nfree: 526\n");
            EXPECT_EQ(ls.error, warned);
            EXPECT_EQ(ls.status, 0);
            EXPECT_EQ(check.output, "");
            EXPECT_EQ(check.error, warned);
            EXPECT_EQ(check.status, 0);
        }
    }
}

}  // namespace

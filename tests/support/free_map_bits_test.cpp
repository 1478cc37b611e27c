#include "free_map_bits.h"

#include <gtest/gtest.h>

#include <vector>

#include "image_offsets.h"

namespace {

struct BitCase {
    unsigned track, sector;
    std::size_t byte;
    std::uint8_t mask;
};

// The free map reader is the tests' own oracle, so it gets places checked by hand: the
// first byte of a track's entry holds sectors 15..8, the second 7..0.
TEST(FreeMapBits, EachSectorHasItsOwnBit) {
    const BitCase cases[] = {
        {0, 0, 0x39, 0x01},  {0, 7, 0x39, 0x80},  {0, 8, 0x38, 0x01},  {0, 15, 0x38, 0x80},
        {5, 12, 0x4C, 0x10}, {17, 3, 0x7D, 0x08}, {34, 0, 0xC1, 0x01}, {34, 15, 0xC0, 0x80},
    };
    for (const BitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "track " << c.track << " sector " << c.sector);
        const FreeMapBit bit = freeMapBit(c.track, c.sector);
        EXPECT_EQ(bit.byte, c.byte);
        EXPECT_EQ(bit.mask, c.mask);
        std::vector<std::uint8_t> table(256, 0x00);
        table[c.byte] = c.mask;
        EXPECT_TRUE(markedFree(table.data(), c.track, c.sector));
        table[c.byte] = std::uint8_t(~c.mask);
        EXPECT_FALSE(markedFree(table.data(), c.track, c.sector));
    }
}

TEST(FreeMapBits, ARecordIsReadInTheMapOfItsOwnVolume) {
    std::vector<std::uint8_t> image(2 * BYTES_PER_VOLUME, 0x00);
    image[freeMapByte({5, 2})] = 0x04;      // volume 1: (5, 2), record 82
    image[freeMapByte({0, 15}, 2)] = 0x80;  // volume 2: (0, 15), record 560 + 15
    EXPECT_TRUE(recordMarkedFree(image, 0, 82));
    EXPECT_FALSE(recordMarkedFree(image, 0, 83));
    EXPECT_FALSE(recordMarkedFree(image, 560, 82));  // not a record of volume 2
    EXPECT_TRUE(recordMarkedFree(image, 560, 575));
    EXPECT_FALSE(recordMarkedFree(image, 0, 575));
    image.resize(vtocByte(SECTOR_SIZE - 1, 2));  // volume 2's table is cut
    EXPECT_FALSE(recordMarkedFree(image, 560, 575));
}

}  // namespace

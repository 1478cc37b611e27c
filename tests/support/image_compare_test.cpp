/*
 * Checks the comparison's whole failure message against text written out by hand, then its plain
 * verdict on equal, empty and unequal images. The cases start from images whose bytes follow a
 * known pattern and change or resize copies of them, so that each expected dump row can be worked
 * out from its offset alone.
 */
#include "image_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_offsets.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every byte holds its own offset in the sector, so that a dump row reads 0x30 31 ... 3F.
Bytes offsetBytes(std::size_t size) {
    // The pattern starts again every 256 bytes, so a row looks the same in whichever sector it
    // lies.
    Bytes image(size);
    for (std::size_t at = 0; at < size; ++at) image[at] = std::uint8_t(at % 256);
    return image;
}

// The image is taken by value, so the caller's stays unchanged for the expected side. Each offset
// must lie inside the image, as the index is not checked.
Bytes withBytes(Bytes image, const std::vector<std::pair<std::size_t, std::uint8_t>>& changes) {
    for (const auto& [offset, value] : changes) image[offset] = value;
    return image;
}

// Cuts the image or lengthens it; `fill` matters only for bytes added at the end.
Bytes resized(Bytes image, std::size_t size, std::uint8_t fill = 0x00) {
    image.resize(size, fill);
    return image;
}

// One comparison and the exact message it must give; `name` only labels a failure.
struct CompareCase {
    const char* name;
    Bytes expected;
    Bytes actual;
    std::string message;
};

TEST(SameImage, NamesTheFirstDifferenceAsTheVolumeSeesIt) {
    // One volume is 560 * 256 = 143360 bytes, and two are 286720.
    const Bytes one = offsetBytes(143360), two = offsetBytes(286720);
    // The cases cover a difference inside one sector, differences in three sectors, a length
    // difference alone, and both kinds together. In the second, 157183 ends record 613 and 157188
    // is already in record 614, so five bytes apart still counts as two sectors. In the last, only
    // the changed byte gets a dump, and the ten added bytes are reported by place.
    const CompareCase cases[] = {
        {"a byte of the volume table", one, withBytes(one, {{vtocByte(0x3D), 0x00}}),
         "the images differ\n"
         "first difference at volume 1, track 17, sector 0, byte 0x3D (record 272, image offset "
         "69693)\n"
         "  expected 0x30: 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F\n"
         "  actual   0x30: 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 00 3E 3F\n"
         "                                                        ^^\n"
         "1 byte differs, in 1 sector"},
        {"the last byte of a sector of volume 2, and a later sector", two,
         withBytes(two, {{157183, 0x00}, {157188, 0x01}, {200000, 0x02}}),
         "the images differ\n"
         "first difference at volume 2, track 3, sector 5, byte 0xFF (record 613, image offset "
         "157183)\n"
         "  expected 0xF0: F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF\n"
         "  actual   0xF0: F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE 00\n"
         "                                                              ^^\n"
         "3 bytes differ, in 3 sectors"},
        {"the last sector missing", one, resized(one, 143104),
         "the images differ\n"
         "length differs: expected 143360 bytes, actual 143104\n"
         "the first byte only in expected is at volume 1, track 34, sector 15, byte 0x00 "
         "(record 559, image offset 143104)\n"
         "  expected 0x00: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n"
         "  actual   0x00: -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --\n"
         "                 ^^ ^^ ^^ ^^ ^^ ^^ ^^ ^^ ^^ ^^ ^^ ^^ ^^ ^^ ^^ ^^"},
        {"a byte changed and a partial sector added", one,
         resized(withBytes(one, {{5, 0x42}}), 143370, 0x0A),
         "the images differ\n"
         "first difference at volume 1, track 0, sector 0, byte 0x05 (record 0, image offset 5)\n"
         "  expected 0x00: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n"
         "  actual   0x00: 00 01 02 03 04 42 06 07 08 09 0A 0B 0C 0D 0E 0F\n"
         "                                ^^\n"
         "1 byte differs, in 1 sector\n"
         "length differs: expected 143360 bytes, actual 143370\n"
         "the first byte only in actual is at volume 2, track 0, sector 0, byte 0x00 "
         "(record 560, image offset 143360)"},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::AssertionResult result = sameImage(c.expected, c.actual);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.message(), c.message);
    }
}

TEST(SameImage, HoldsForEqualImagesOnly) {
    EXPECT_TRUE(sameImage(offsetBytes(286720), offsetBytes(286720)));
    EXPECT_TRUE(sameImage({}, {}));
    EXPECT_FALSE(sameImage({}, {0x00}));
    // The 255 common bytes are equal, so only the length can tell these two apart.
    EXPECT_FALSE(sameImage(offsetBytes(256), offsetBytes(255)));
}

}  // namespace

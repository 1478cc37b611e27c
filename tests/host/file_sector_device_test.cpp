/*
 * Checks record reads and writes on disk images through the device that SystemFiles opens. Each
 * test writes an image whose bytes tell the index of their record, so a record served from the
 * wrong place shows up as a wrong value. Writes are checked twice, by reading back through the
 * same device and by reading the file itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "system_files.h"
#include "temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// An image whose record i is filled with the byte i % 251, cut to `records` records and
// `extra` bytes more.
Bytes numbered(std::size_t records, std::size_t extra = 0) {
    Bytes image(records * 256 + extra);
    // Records 256 apart still differ, since 256 % 251 is 5; so do records 560 apart, so 5 and 565
    // hold 5 and 63.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = std::uint8_t(i / 256 % 251);
    return image;
}

SectorBuffer filled(std::uint8_t value) {
    SectorBuffer record;
    record.fill(value);
    return record;
}

TEST(FileSectorDevice, ServesTheVolumeOfItsFirstReadAndReadsOtherRecordsAlone) {
    TempDir dir;
    SystemFiles files;
    const auto device = files.openImage(dir.write("two.dsk", numbered(1120)));
    SectorBuffer record;
    for (std::uint64_t index : {832u, 561u, 1119u, 5u, 700u}) {  // volume 2 first, then 1
        ASSERT_TRUE(device->readRecord(index, record)) << index;
        EXPECT_EQ(record, filled(std::uint8_t(index % 251))) << index;
    }
    // Indices start at 0, so 1119 is the last record and 1120 lies just past the end.
    EXPECT_FALSE(device->readRecord(1120, record));
}

TEST(FileSectorDevice, ReadsSeeEveryWriteAndOnlyWholeRecordsAreDelivered) {
    TempDir dir;
    SystemFiles files;
    const std::string path = dir.write("short.dsk", numbered(300, 100));  // 300 and a part
    const auto device = files.openImage(path);
    SectorBuffer record;
    // Reading record 17 before it is written makes the later read fail if it returns earlier
    // contents.
    ASSERT_TRUE(device->readRecord(17, record));
    EXPECT_FALSE(device->readRecord(300, record));  // the partial record
    ASSERT_TRUE(device->writeRecord(17, filled(0xEE)));
    ASSERT_TRUE(device->writeRecord(310, filled(0xDD)));  // past the end: the file grows
    ASSERT_TRUE(device->readRecord(17, record));
    EXPECT_EQ(record, filled(0xEE));
    ASSERT_TRUE(device->readRecord(310, record));
    EXPECT_EQ(record, filled(0xDD));
    ASSERT_TRUE(device->readRecord(305, record));  // zero fill of the growth
    EXPECT_EQ(record, filled(0x00));
    EXPECT_EQ(readFileBytes(path).size(), 311u * 256);
}

TEST(FileSectorDevice, RecordsWrittenTogetherLandWhereTheirIndicesSay) {
    TempDir dir;
    SystemFiles files;
    const std::string path = dir.write("disk.dsk", numbered(40));
    const auto device = files.openImage(path);
    // Neighbours in falling order, a jump, then 31, which adjoins the first: data paired with the
    // wrong index would show. The values 1 to 5 differ from the old contents of these records.
    const std::vector<std::uint64_t> indices = {30, 29, 28, 10, 31};  // as a track fills
    const std::vector<SectorBuffer> records = {filled(1), filled(2), filled(3), filled(4),
                                               filled(5)};
    ASSERT_TRUE(device->writeRecords(indices, records));
    Bytes expected = numbered(40);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        std::fill_n(expected.begin() + long(indices[i] * 256), 256, records[i][0]);
    }
    EXPECT_EQ(readFileBytes(path), expected);
    SectorBuffer record;
    ASSERT_TRUE(device->readRecord(29, record));
    EXPECT_EQ(record, filled(2));
}

}  // namespace

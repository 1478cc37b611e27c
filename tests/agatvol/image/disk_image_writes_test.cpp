// A batch of sectors written together whose write fails is named in the run error's words by
// how many it had and where it began, a batch of one by its only sector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disk_image.h"
#include "memory_image.h"
#include "run_error.h"
#include "run_error_of.h"

namespace {

TEST(DiskImageWrites, AFailedBatchIsNamedByItsSizeAndFirstSector) {
    const struct {
        std::vector<SectorAddress> addresses;
        std::string detail;
    } cases[] = {
        {{{6, 14}}, "write failed at its one sector, track 6 sector 14"},
        {{{6, 14}, {6, 13}, {6, 12}}, "write failed at one of 3 sectors from track 6 sector 14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        MemoryImage memory(std::vector<std::uint8_t>(560 * 256, 0));
        memory.disk.failingWrite = 1;
        const std::vector<SectorBuffer> sectors(c.addresses.size(), SectorBuffer{});
        const RunError error = runErrorOf([&] { memory.image.writeSectors(c.addresses, sectors); });
        EXPECT_EQ(error.operation, "writeSector");
        EXPECT_EQ(error.detail, c.detail);
    }
}

}  // namespace

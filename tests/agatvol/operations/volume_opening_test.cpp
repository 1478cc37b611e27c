// The one open of a volume: how each kind of program holds the image while it opens it, and
// what an image too short for the part asked comes to under each rule.
#include "volume_opening.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "change_of.h"
#include "memory_device.h"
#include "run_error_of.h"
#include "sample_volumes.h"
#include "volume_words.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Holds = std::vector<std::string>;
using Refusal = OpenedVolume::Refusal;

// Opens part `part` of the disk, the wait taking the hold of the device at once and noting
// each kind it was asked for.
struct Opening {
    explicit Opening(Bytes bytes) : disk{std::move(bytes), {}, {}, 0, false, {}} {}

    OpenedVolume open(std::optional<HoldKind> kind, ShortImage shortImage = ShortImage::refused,
                      unsigned part = 1) {
        std::optional<ImageHold> hold;
        if (kind) {
            hold = ImageHold{*kind, [this](DiskImage& image, HoldKind asked) {
                                 waited.push_back(asked);
                                 return image.hold(asked, 0);
                             }};
        }
        return openVolume(DiskImage(std::make_unique<MemoryDevice>(disk)),
                          {part, hold, shortImage});
    }

    MemoryDisk disk;
    std::vector<HoldKind> waited;
};

// A reader lets go once the volume is read: the table, the 15 catalog sectors and the two
// lists, 18 reads. A writer keeps its hold; nothing is held for the page. Held by another
// past the wait, nothing is read at all; a file system without holds is read all the same.
TEST(VolumeOpening, EachKindOfProgramHoldsTheImageItsOwnWay) {
    const struct {
        const char* what;
        std::optional<HoldKind> kind;
        HoldOutcome outcome;
        Holds holds;
        std::optional<Refusal> refusal;
        std::size_t reads;
    } cases[] = {
        {"reader", HoldKind::shared, HoldOutcome::held, {"shared 0", "release 18"}, {}, 18},
        {"writer", HoldKind::exclusive, HoldOutcome::held, {"exclusive 0"}, {}, 18},
        {"unheld", std::nullopt, HoldOutcome::held, {}, {}, 18},
        {"reader held by another",
         HoldKind::shared,
         HoldOutcome::heldByAnother,
         {"shared 0"},
         Refusal::heldByAnother,
         0},
        {"writer held by another",
         HoldKind::exclusive,
         HoldOutcome::heldByAnother,
         {"exclusive 0"},
         Refusal::heldByAnother,
         0},
        {"reader without holds",
         HoldKind::shared,
         HoldOutcome::unsupported,
         {"shared 0", "release 18"},
         {},
         18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Opening opening(partlyUsedVolume());
        opening.disk.holdOutcome = c.outcome;
        const OpenedVolume opened = opening.open(c.kind);
        EXPECT_EQ(opened.refusal, c.refusal);
        EXPECT_EQ(opened.volume.has_value(), !c.refusal);
        EXPECT_EQ(opening.disk.holds, c.holds);
        EXPECT_EQ(opening.disk.reads.size(), c.reads);
        EXPECT_EQ(opening.waited.size(), c.kind ? 1u : 0u);
        if (c.kind && !opening.waited.empty()) {
            EXPECT_EQ(opening.waited.front(), *c.kind);
        }
    }
}

// The hold comes before the image is measured: a short image held by another is reported as
// held, not as short.
TEST(VolumeOpening, AnImageHeldByAnotherIsNotMeasured) {
    Opening opening(Bytes(1000, 0));
    opening.disk.holdOutcome = HoldOutcome::heldByAnother;
    const OpenedVolume opened = opening.open(HoldKind::shared);
    EXPECT_EQ(opened.refusal, Refusal::heldByAnother);
    EXPECT_EQ(opened.partBytes, std::nullopt);
    EXPECT_EQ(openingProblem(opened), "held by another program");
}

// A writer's hold lasts until the image is closed: a change made through the volume is made
// under it.
TEST(VolumeOpening, AWritersHoldOutlastsItsWrites) {
    Opening opening(partlyUsedVolume());
    OpenedVolume opened = opening.open(HoldKind::exclusive);
    ASSERT_TRUE(opened.volume);
    ASSERT_EQ(changeOf(*opened.volume).remove(opened.volume->texts(), false).locked,
              std::vector<std::string>{});
    opened.volume->close();
    EXPECT_FALSE(opening.disk.writes.empty());
    EXPECT_EQ(opening.disk.holds, Holds{"exclusive 0"});
    EXPECT_EQ(opening.disk.closes, 1u);
}

Bytes cutTo(Bytes image, std::size_t length) {
    image.resize(length, 0);
    return image;
}

Bytes twoVolumes() {
    Bytes image = partlyUsedVolume();
    const Bytes second = partlyUsedVolume();
    image.insert(image.end(), second.begin(), second.end());
    return image;
}

// The table of contents ends at byte 69,888 (record 272 whole), the least a check reads.
TEST(VolumeOpening, AShortImageIsRefusedOrCheckedAsFarAsItGoes) {
    const struct {
        const char* what;
        Bytes image;
        unsigned part;
        ShortImage rule;
        std::optional<Refusal> refusal;
        std::optional<std::uint64_t> partBytes;
        std::string problem;
    } cases[] = {
        {"whole", partlyUsedVolume(), 1, ShortImage::refused, {}, {}, ""},
        {"whole, checked", partlyUsedVolume(), 1, ShortImage::readAsFar, {}, {}, ""},
        {"one byte", Bytes(1, 0), 1, ShortImage::refused, Refusal::tooShort, 1,
         "image too short: 1 byte, a volume needs 143,360"},
        {"cut before the table", cutTo(partlyUsedVolume(), 69887), 1, ShortImage::readAsFar,
         Refusal::tooShort, 69887, "image too short: 69,887 bytes, a volume needs 143,360"},
        {"cut after the table", cutTo(partlyUsedVolume(), 69888), 1, ShortImage::refused,
         Refusal::tooShort, 69888, "image too short: 69,888 bytes, a volume needs 143,360"},
        {"cut after the table, checked",
         cutTo(partlyUsedVolume(), 69888),
         1,
         ShortImage::readAsFar,
         {},
         69888,
         "image too short: 69,888 bytes, a volume needs 143,360"},
        {"no part 2",
         partlyUsedVolume(),
         2,
         ShortImage::refused,
         Refusal::noSuchPart,
         {},
         "the image holds one volume, so it has no part 2"},
        {"a byte more is no part 2",
         cutTo(partlyUsedVolume(), 143361),
         2,
         ShortImage::readAsFar,
         Refusal::noSuchPart,
         {},
         "the image holds one volume, so it has no part 2"},
        {"part 2 of one record", cutTo(partlyUsedVolume(), 143616), 2, ShortImage::refused,
         Refusal::tooShort, 256, "part 2 is too short: 256 bytes, a volume needs 143,360"},
        {"part 2 whole", twoVolumes(), 2, ShortImage::refused, {}, {}, ""},
        {"unmeasured", cutTo(partlyUsedVolume(), 69888), 1, ShortImage::notMeasured, {}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Opening opening(c.image);
        OpenedVolume opened = opening.open(std::nullopt, c.rule, c.part);
        EXPECT_EQ(opened.refusal, c.refusal);
        EXPECT_EQ(opened.volume.has_value(), !c.refusal);
        EXPECT_EQ(opened.partBytes, c.partBytes);
        EXPECT_EQ(openingProblem(opened), c.problem);
        if (opened.volume) {
            EXPECT_EQ(opened.volume->image().partOffset(), (c.part - 1) * 560);
        }
    }
}

// The programs of old open what they are given: part 2 of an image with a single record of
// it fails at the read of its table of contents, with the read error.
TEST(VolumeOpening, AnUnmeasuredImageFailsAtItsFirstReadPastTheEnd) {
    Opening opening(cutTo(partlyUsedVolume(), 143616));
    const RunError error =
        runErrorOf([&] { opening.open(HoldKind::shared, ShortImage::notMeasured, 2); });
    EXPECT_EQ(error.code, 100);
    EXPECT_EQ(opening.disk.holds, Holds{"shared 0"});
}

// Only one volume or two exactly is an image size; a shorter file is too short, and any
// other length is read as the volumes volumesIn finds in it.
TEST(ImageLength, OneVolumeOrTwoExactlyIsAnImageSize) {
    const struct {
        std::uint64_t bytes;
        ImageLength length;
    } cases[] = {
        {0, ImageLength::shorterThanAVolume}, {143359, ImageLength::shorterThanAVolume},
        {143360, ImageLength::oneVolume},     {143361, ImageLength::readAsOne},
        {143615, ImageLength::readAsOne},     {143616, ImageLength::readAsTwo},
        {286719, ImageLength::readAsTwo},     {286720, ImageLength::twoVolumes},
        {286721, ImageLength::readAsTwo},     {52428800, ImageLength::readAsTwo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(imageLengthOf(c.bytes), c.length);
    }
}

}  // namespace

// Reading a text through the volume: the progress heard before each data sector, across the
// parts of a split text and up to a fault, and the extractor's own lookup of a typed name.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "memory_image.h"
#include "run_error_of.h"
#include "volume.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes sectorsOf(std::size_t count, std::uint8_t code) {
    return Bytes(count * 256 - 1, code);  // the builder ends the text in the last sector
}

// Each progress call as "sector/sectors after N pieces", and the pieces' bytes.
struct TextReading {
    explicit TextReading(const VolumeBuilder& builder)
        : memory(builder.build()), volume(std::move(memory.image)) {}

    void read(const StoredFile& file) {
        volume.readText(
            file,
            [&](std::span<const std::uint8_t> piece) {
                pieces.emplace_back(piece.begin(), piece.end());
            },
            [&](std::uint64_t sector, std::uint64_t sectors) {
                heard.push_back(std::to_string(sector) + "/" + std::to_string(sectors) + " after " +
                                std::to_string(pieces.size()));
            });
    }

    MemoryImage memory;
    Volume volume;
    std::vector<std::string> heard;
    std::vector<Bytes> pieces;
};

TEST(TextProgress, EachDataSectorIsHeardOfBeforeItIsRead) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("LONG"), sectorsOf(3, 0xC1));
    TextReading reading(builder);
    reading.read(reading.volume.texts().front());
    EXPECT_EQ(reading.heard,
              (std::vector<std::string>{"1/3 after 0", "2/3 after 1", "3/3 after 2"}));
    ASSERT_EQ(reading.pieces.size(), 3u);
    EXPECT_EQ(reading.pieces[2], Bytes(255, 0xC1));
}

// The sectors of every part are counted from the start, so the count runs once to its end.
TEST(TextProgress, ASplitTextIsCountedAsOne) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("NOTE0"), sectorsOf(2, 0xC1));
    builder.textFile(agatCodes("NOTE1"), sectorsOf(1, 0xC2));
    TextReading reading(builder);
    const std::vector<StoredFile> texts = reading.volume.texts();
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_TRUE(texts.front().split);
    reading.read(texts.front());
    EXPECT_EQ(reading.heard,
              (std::vector<std::string>{"1/3 after 0", "2/3 after 1", "3/3 after 2"}));
    ASSERT_EQ(reading.pieces.size(), 3u);
    EXPECT_EQ(reading.pieces[0], Bytes(256, 0xC1));
    EXPECT_EQ(reading.pieces[1], Bytes(255, 0xC1));  // part 0 ends here, at its 0x00
    EXPECT_EQ(reading.pieces[2], Bytes(255, 0xC2));
}

// A data sector past the end of the image: the progress has reached it and the pieces before
// it were handed over when the read error ends the reading.
TEST(TextProgress, AFaultStopsAtTheSectorLastHeardOf) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("CUT"), sectorsOf(3, 0xC1));
    builder.sector({1, 15})[14] = 40;  // the second pair points past track 34
    TextReading reading(builder);
    const StoredFile text = reading.volume.texts().front();
    EXPECT_EQ(runErrorOf([&] { reading.read(text); }).code, 100);
    EXPECT_EQ(reading.heard, (std::vector<std::string>{"1/3 after 0", "2/3 after 1"}));
    EXPECT_EQ(reading.pieces.size(), 1u);
}

// The extractor's lookup, unlike find: the 30 name bytes exactly, a text's type exactly, the
// first entry of the name, and a part on its own.
TEST(TypedText, FindsTheFirstUnlockedTextOfExactlyTheTypedBytes) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("SAME"), {0xC1});          // list at (1,15)
    builder.textFile(agatCodes("SAME"), {0xC2});          // (1,13)
    builder.textFile(agatCodes("LOCKED"), {0xC3}, 0x80);  // (1,11)
    builder.textFile(agatCodes("NOTE0"), {0xC4});         // (1,9)
    builder.textFile(agatCodes("NOTE1"), {0xC5});         // (1,7)
    builder.entry(agatCodes("BINARY"), 0x04, {1, 15}, 1);
    MemoryImage memory(builder.build());
    Volume volume(std::move(memory.image));
    const struct {
        const char* typed;
        std::optional<SectorAddress> list;
    } cases[] = {
        {"SAME", SectorAddress{1, 15}},
        {"SAME  ", SectorAddress{1, 15}},  // blanks typed are the blanks that pad the name
        {"LOCKED", std::nullopt},
        {"NOTE", std::nullopt},
        {"NOTE1", SectorAddress{1, 7}},
        {"BINARY", std::nullopt},
        {"SAM", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<StoredFile> found = volume.findCatalogEntry(c.typed);
        ASSERT_EQ(found.has_value(), c.list.has_value());
        if (!found) continue;
        ASSERT_EQ(found->entries.size(), 1u);
        EXPECT_FALSE(found->split);
        EXPECT_EQ(found->entries.front().tsList, *c.list);
    }
}

}  // namespace

/*
 * Damages a small disk image on purpose and expects the extractor to end normally or with run-time
 * error 100. Apart from one test, the images come from helloVolume: a case edits the builder's
 * sectors before build, or the built bytes afterwards. extractHello then writes the image to a
 * temporary folder, answers the name prompt with HELLO and hands back the status. The remaining
 * test goes round the extractor and counts the disk reads that a catalog listing makes on an image
 * held in memory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "catalog_screen.h"
#include "extractor.h"
#include "image_offsets.h"
#include "memory_image.h"
#include "recording_console.h"
#include "run_error.h"
#include "system_files.h"
#include "temp_dir.h"
#include "volume.h"
#include "volume_builder.h"
#include "vtoc.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Status 0 tells that the run came to its end, not that a file was written: a name that is not
// found ends with it too.
constexpr int COMPLETED = 0;

// A whole extractor run that asks for HELLO: its exit status, or the run-time error code.
int extractHello(const Bytes& image, std::size_t* outputSize = nullptr) {
    TempDir dir;
    const std::string path = dir.write("disk.dsk", image);
    RecordingConsole console({"HELLO"});
    SystemFiles files;
    int status;
    // Only RunError becomes a status. Any other exception leaves the function and fails the test,
    // which is how an undefined result shows up.
    try {
        status = Extractor(console, files, {path, dir.path() + "/"}).run();
    } catch (const RunError& error) {
        status = error.code;
    }
    if (outputSize) *outputSize = readFileBytes(dir.file("HELLO.txt")).size();
    return status;
}

// HELLO is added first, so it is entry 0 of catalog sector (17,15); the cases below rely on that.
// Its 600 bytes fill two sectors and 88 bytes of a third.
VolumeBuilder helloVolume() {
    VolumeBuilder builder;
    builder.title(agatCodes("HOSTILE"));
    builder.textFile(agatCodes("HELLO"), Bytes(600, 0xC1));  // list (1,15), data (1,14)..(1,12)
    return builder;
}

// One way to spoil the volume: apply edits the builder before the image is built, and expected is
// COMPLETED or the run-time error code.
struct Damage {
    const char* name;
    std::function<void(VolumeBuilder&)> apply;
    int expected;
};

// GoogleTest finds this by the argument's namespace; without it a failure would print the raw
// bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedImage : public testing::TestWithParam<Damage> {};

TEST_P(DamagedImage, GivesADefinedResult) {
    VolumeBuilder builder = helloVolume();
    GetParam().apply(builder);
    EXPECT_EQ(extractHello(builder.build()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DamagedImage,
    testing::Values(
        Damage{"CatalogLinkBeyondTheEnd",
               [](VolumeBuilder& b) {
                   // With HELLO these make seven entries, which leaves no free one in the sector,
                   // so the walk has to follow the link to the next sector.
                   for (int i = 0; i < 6; ++i) b.entry(agatCodes("F"), 0, {20, 1}, 1);
                   // Track 250 starts at record 16 * 250 = 4000, far past the 560 records of the
                   // image.
                   b.sector({17, 15})[CATALOG_NEXT_TRACK] = 250;
               },
               100},
        Damage{"CatalogChainLoopsOnItself",
               [](VolumeBuilder& b) {
                   for (int i = 0; i < 6; ++i) b.entry(agatCodes("F"), 0, {20, 1}, 1);
                   // The link's track is left alone, so (17,15) names itself as the next sector.
                   b.sector({17, 15})[CATALOG_NEXT_SECTOR] = 15;
               },
               COMPLETED},
        Damage{"TitleWithoutTerminator",
               [](VolumeBuilder& b) {
                   std::fill(b.sector({17, 0}).begin() + VTOC_TITLE, b.sector({17, 0}).end(), 0x92);
               },
               COMPLETED},
        Damage{"OddTypeAndHugeSectorCount",
               [](VolumeBuilder& b) {
                   b.entry(agatCodes("ODD"), 0xFF, {20, 1}, 65535);
                   // Entry 0 is HELLO, so the file asked for gets this odd type, while ODD has
                   // type 0xFF and the largest 16-bit count.
                   b.sector({17, 15})[catalogEntryField(0, ENTRY_FILE_TYPE)] = 0x83;
               },
               COMPLETED},
        Damage{"ListLinksToItself",
               [](VolumeBuilder& b) {
                   b.sector({1, 15})[TS_LIST_NEXT_TRACK] = 1;
                   b.sector({1, 15})[TS_LIST_NEXT_SECTOR] = 15;
               },
               COMPLETED},
        Damage{"ListBeyondTheEnd",
               [](VolumeBuilder& b) {
                   b.sector({17, 15})[catalogEntryField(0, ENTRY_TS_LIST_TRACK)] = 200;
               },
               100},
        Damage{"ListAtTheLargestLiveLink",  // a track of 0xFF would mark the entry deleted
               [](VolumeBuilder& b) {
                   // The link names record 16 * 254 + 255 = 4319, beyond the end of the image.
                   b.sector({17, 15})[catalogEntryField(0, ENTRY_TS_LIST_TRACK)] = 254;
                   b.sector({17, 15})[catalogEntryField(0, ENTRY_TS_LIST_SECTOR)] = 255;
               },
               100},
        Damage{"EntryMarkedDeleted",
               [](VolumeBuilder& b) {
                   // The deleted mark hides HELLO from the search, so the run ends as for an
                   // unknown name, with status 0.
                   b.sector({17, 15})[catalogEntryField(0, ENTRY_TS_LIST_TRACK)] = 255;
               },
               COMPLETED},
        Damage{"PairBeyondTheEnd",
               [](VolumeBuilder& b) {
                   // The first pair stays good, so the failure comes in the middle of the file: 16
                   // * 36 is already 576, past record 559.
                   b.sector({1, 15})[tsListPairTrack(1)] = 36;
               },
               100},
        Damage{"PairWithSectorNumberAbove15",
               [](VolumeBuilder& b) {
                   // A sector number above 15 runs on into later tracks: 16 * 1 + 200 = 216 is
                   // still inside the image, hence no error.
                   b.sector({1, 15})[tsListPairSector(0)] = 200;
               },
               COMPLETED},
        Damage{"AllPairsFull",
               [](VolumeBuilder& b) {
                   // Each pair becomes (5,5), a sector that exists, so a list without an ending
                   // zero pair is followed with no read error.
                   std::fill(b.sector({1, 15}).begin() + TS_LIST_FIRST_PAIR,
                             b.sector({1, 15}).end(), 0x05);
               },
               COMPLETED},
        Damage{"VolumeTableNamesTrackZero",
               [](VolumeBuilder& b) {
                   b.sector({17, 0})[VTOC_CATALOG_TRACK] = 0;
                   b.sector({17, 0})[VTOC_CATALOG_SECTOR] = 0;
               },
               COMPLETED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedImage, EveryCatalogChainIsBoundedByTheRecordsALinkCanName) {
    // A file of 6000 records whose every record is a full catalog sector linking to the
    // next; links run out of distinct values long before the file ends.
    Bytes bytes(6000 * SECTOR_SIZE, 0x00);
    for (unsigned record = 0; record < 6000; ++record) {
        std::uint8_t* sector = bytes.data() + record * SECTOR_SIZE;
        // The remainder keeps the track at 3999 / 16 = 249 or less, so it fits in a byte.
        const unsigned next = (record + 1) % 4000;
        // No link gets track 0: a number below 16 becomes track 1 with a sector from 16 to 31.
        // Record 3999, whose next is 0, therefore links to 16 * 1 + 16 = 32 and the chain closes
        // on itself.
        sector[CATALOG_NEXT_TRACK] = std::uint8_t(next / 16 == 0 ? 1 : next / 16);
        sector[CATALOG_NEXT_SECTOR] = std::uint8_t(next % 16 + (next / 16 == 0 ? 16 : 0));
        for (unsigned entry = 0; entry < ENTRIES_PER_CATALOG_SECTOR; ++entry) {
            sector[catalogEntryField(entry, ENTRY_TS_LIST_TRACK)] = 0x05;
        }
    }
    bytes[vtocByte(VTOC_CATALOG_TRACK)] = 1;
    MemoryImage memory(bytes);
    Volume volume(std::move(memory.image));
    // The screen's own reads: the open's scan is bounded as well, but is not the walk here.
    memory.disk.reads.clear();
    RecordingConsole console;
    listCatalog(console, volume);
    // A link can name records 0 to 16 * 255 + 255 = 4335, which makes 4336; the limit leaves one
    // read more. The lower limit below shows that the chain was really walked.
    EXPECT_LE(memory.disk.reads.size(), 4337u);
    EXPECT_GT(memory.disk.reads.size(), 100u);
}

TEST(DamagedImage, ACutAtAnyLengthEndsWithSuccessOrError100) {
    const Bytes whole = helloVolume().build();
    std::size_t outputSize = 0;
    EXPECT_EQ(extractHello(whole, &outputSize), COMPLETED);
    EXPECT_EQ(outputSize, 600u);
    // The step changes between 1 and 997 bytes: the lengths begin 0, 1, 3, 7, 15 and later fall at
    // uneven places inside sectors, without a run for each length.
    for (std::size_t length = 0; length <= whole.size(); length += 1 + length % 997) {
        const Bytes cut(whole.begin(), whole.begin() + long(length));
        const int status = extractHello(cut);
        EXPECT_TRUE(status == COMPLETED || status == 100) << length << ": " << status;
    }
}

TEST(DamagedImage, FlippedBytesOfTheCatalogTrackAndListsGiveADefinedResult) {
    const Bytes whole = helloVolume().build();
    // A fixed seed repeats the same damage from run to run, but the distributions may give other
    // numbers with another standard library.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::size_t> place(sectorStart({1, 0}),
                                                     sectorStart({2, 0}) - 1);  // list and data
    std::uniform_int_distribution<std::size_t> catalog(sectorStart({17, 0}),
                                                       sectorStart({18, 0}) - 1);
    std::uniform_int_distribution<int> value(0, 255);
    for (int round = 0; round < 300; ++round) {
        Bytes damaged = whole;
        for (int flip = 0; flip < 8; ++flip) {
            // Odd rounds damage track 1, even rounds track 17. A place can be drawn twice and a
            // value can equal the old byte, so a round changes at most eight bytes.
            damaged[round % 2 ? place(random) : catalog(random)] = std::uint8_t(value(random));
        }
        const int status = extractHello(damaged);
        EXPECT_TRUE(status == COMPLETED || status == 100) << round << ": " << status;
    }
}

}  // namespace

/*
 * Checks how the part of an image file is chosen and how that choice shifts later sector reads.
 * chooseImagePart counts whole 256-byte records and asks for a part only above 560, the size of
 * one volume; the answer is kept in the image as partOffset. Reads add that offset to the track
 * and sector formula, so the part has to be chosen before the first sector is read. Failures are
 * caught with runErrorOf and compared by code.
 */
#include <gtest/gtest.h>

#include "image_offsets.h"
#include "memory_image.h"
#include "opening.h"
#include "recording_console.h"
#include "run_error.h"
#include "run_error_of.h"
#include "vtoc.h"

namespace {

constexpr const char* PART_PROMPT = " Enter file part (1/2):";

std::vector<std::uint8_t> imageOfRecords(std::size_t records, std::size_t extraBytes = 0) {
    return std::vector<std::uint8_t>(records * 256 + extraBytes, 0);
}

std::size_t promptsIn(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = text.find(PART_PROMPT); at != std::string::npos;
         at = text.find(PART_PROMPT, at + 1)) {
        ++count;
    }
    return count;
}

TEST(ChooseImagePart, OneVolumeOrLessAsksNothing) {
    // The 255 extra bytes are no whole record, so even 560 records with this tail count as one
    // volume.
    for (std::size_t records : {0u, 273u, 560u}) {
        MemoryImage memory(imageOfRecords(records, 255));
        RecordingConsole console;
        chooseImagePart(memory.image, console);
        EXPECT_EQ(console.text(), "") << records;
        EXPECT_EQ(memory.image.partOffset(), 0) << records;
    }
}

TEST(ChooseImagePart, AsksAgainUntilTheAnswerIsOneOrTwo) {
    MemoryImage memory(imageOfRecords(561));
    RecordingConsole console({"0", "3", "-1", "", "   ", "  2 and more"});
    chooseImagePart(memory.image, console);
    EXPECT_EQ(memory.image.partOffset(), 560);
    // Empty and blank lines are skipped without a new prompt.
    EXPECT_EQ(promptsIn(console.text()), 4u);
}

TEST(ChooseImagePart, AnswerOneKeepsTheFirstVolume) {
    MemoryImage memory(imageOfRecords(1120));
    RecordingConsole console({"1"});
    chooseImagePart(memory.image, console);
    EXPECT_EQ(memory.image.partOffset(), 0);
}

TEST(ChooseImagePart, AWordThatIsNoNumberOrTheEndOfInputIsError106) {
    for (std::vector<std::string> lines :
         {std::vector<std::string>{"two"}, std::vector<std::string>{"5", "1x"},
          std::vector<std::string>{"", "7"}}) {
        MemoryImage memory(imageOfRecords(561));
        RecordingConsole console(lines);
        SCOPED_TRACE("the last answer is \"" + lines.back() + "\"");
        EXPECT_EQ(runErrorOf([&] { chooseImagePart(memory.image, console); }).code, 106);
    }
}

TEST(DiskImageSectors, SecondPartShiftsEveryRecordBy560) {
    std::vector<std::uint8_t> bytes = imageOfRecords(1120);
    bytes[vtocByte(VTOC_CATALOG_TRACK, 2)] = 0x42;
    MemoryImage memory(std::move(bytes));
    RecordingConsole console({"2"});
    chooseImagePart(memory.image, console);
    const Vtoc vtoc = readVtoc(memory.image);
    EXPECT_EQ(vtoc.bytes[VTOC_CATALOG_TRACK], 0x42);
    // Track 17, sector 0 is record 17 * 16 + 0 = 272, and 272 + 560 = 832. As the sole read, it
    // also shows that choosing a part reads no sector.
    EXPECT_EQ(memory.disk.reads, (std::vector<std::uint64_t>{832}));
}

TEST(DiskImageSectors, SecondPartOfAShortFileCannotBeRead) {
    // Part 2 has just the records 560 to 599 here. The choice is accepted, and the error comes
    // with the read of record 832.
    MemoryImage memory(imageOfRecords(600));
    RecordingConsole console({"2"});
    chooseImagePart(memory.image, console);
    const RunError error = runErrorOf([&] { readVtoc(memory.image); });
    EXPECT_EQ(error.code, 100);
    EXPECT_EQ(error.operation, "readSector");
}

TEST(DiskImageSectors, SectorNumbersOf16OrMoreNameTheRecordTheFormulaGives) {
    MemoryImage memory(imageOfRecords(560));
    // 17 * 16 + 16 = 288 is also track 18, sector 0: a large sector number runs on into the next
    // track and is not refused.
    EXPECT_EQ(memory.image.recordIndex({17, 16}), 288u);
    EXPECT_EQ(memory.image.recordIndex({0, 255}), 255u);
    SectorBuffer buffer;
    memory.image.readSector({17, 16}, buffer);
    EXPECT_EQ(memory.disk.reads.back(), 288u);
}

TEST(DiskImageSectors, AClosedImageReportsError103) {
    DiskImage image(nullptr);
    SectorBuffer buffer{};
    EXPECT_EQ(runErrorOf([&] { image.writeSector({1, 0}, buffer); }).code, 103);
}

}  // namespace

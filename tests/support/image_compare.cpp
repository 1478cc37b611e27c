/*
 * Walks two images once over their common length, counting the differing bytes and the distinct
 * records they lie in, then turns the result into a failure message. The first difference is given
 * as a place in the volume and as a pair of hex rows with marks under the bytes that differ. A
 * difference in length is reported separately, with the place where the shorter image ends. The
 * tests compare this text exactly, spaces included.
 */
#include "image_compare.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

// An image is a run of volumes of 560 records of 256 bytes; record 16 * track + sector of
// a volume holds that sector.
constexpr std::size_t RECORD_BYTES = 256;
constexpr std::size_t RECORDS_PER_VOLUME = 560;
constexpr std::size_t SECTORS_PER_TRACK = 16;
constexpr std::size_t ROW_BYTES = 16;

std::string hexByte(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// Offset 157183 is record 613, which is record 53 of volume 2: track 3, sector 5, byte 0xFF.
// Volumes count from 1, tracks and sectors from 0.
std::string place(std::size_t offset) {
    const std::size_t record = offset / RECORD_BYTES;
    const std::size_t inVolume = record % RECORDS_PER_VOLUME;
    return "volume " + std::to_string(record / RECORDS_PER_VOLUME + 1) + ", track " +
           std::to_string(inVolume / SECTORS_PER_TRACK) + ", sector " +
           std::to_string(inVolume % SECTORS_PER_TRACK) + ", byte 0x" +
           hexByte(unsigned(offset % RECORD_BYTES)) + " (record " + std::to_string(record) +
           ", image offset " + std::to_string(offset) + ")";
}

// The row of 16 bytes that starts at `start`, "--" where the image has ended.
std::string row(const Bytes& image, std::size_t start) {
    std::string text;
    for (std::size_t at = start; at < start + ROW_BYTES; ++at) {
        if (at > start) text += ' ';
        text += at < image.size() ? hexByte(image[at]) : "--";
    }
    return text;
}

// A position past the end of one image differs; past the end of both it does not, so it gets no
// mark.
bool differsAt(const Bytes& expected, const Bytes& actual, std::size_t at) {
    const bool inExpected = at < expected.size(), inActual = at < actual.size();
    if (inExpected != inActual) return true;
    return inExpected && expected[at] != actual[at];
}

// Both images' bytes around the first difference, the differing ones marked.
std::string dump(const Bytes& expected, const Bytes& actual, std::size_t first) {
    // Rows start at multiples of 16: offset 69693 is shown in the row from 69680, labelled 0x30
    // within its sector.
    const std::size_t start = first / ROW_BYTES * ROW_BYTES;
    const std::string label = "0x" + hexByte(unsigned(start % RECORD_BYTES)) + ": ";
    std::string marks;
    for (std::size_t at = start; at < start + ROW_BYTES; ++at) {
        if (at > start) marks += ' ';
        marks += differsAt(expected, actual, at) ? "^^" : "  ";
    }
    marks.erase(marks.find_last_not_of(' ') + 1);
    return "  expected " + label + row(expected, start) + "\n" + "  actual   " + label +
           row(actual, start) + "\n" + std::string(11 + label.size(), ' ') + marks + "\n";
}

}  // namespace

testing::AssertionResult sameImage(const Bytes& expected, const Bytes& actual) {
    const std::size_t common = std::min(expected.size(), actual.size());
    std::size_t first = common, differing = 0;
    std::set<std::size_t> records;
    for (std::size_t at = 0; at < common; ++at) {
        if (expected[at] == actual[at]) continue;
        if (differing++ == 0) first = at;
        // A set, so that several differences in one record count as one sector.
        records.insert(at / RECORD_BYTES);
    }
    if (differing == 0 && expected.size() == actual.size()) return testing::AssertionSuccess();

    std::string message = "the images differ\n";
    if (differing > 0) {
        message += "first difference at " + place(first) + "\n";
        message += dump(expected, actual, first);
        message += std::to_string(differing) +
                   (differing == 1 ? " byte differs" : " bytes differ") + ", in " +
                   std::to_string(records.size()) + (records.size() == 1 ? " sector" : " sectors") +
                   "\n";
    }
    if (expected.size() != actual.size()) {
        message += "length differs: expected " + std::to_string(expected.size()) +
                   " bytes, actual " + std::to_string(actual.size()) + "\n";
        message += std::string("the first byte only in ") +
                   (actual.size() < expected.size() ? "expected" : "actual") + " is at " +
                   place(common) + "\n";
        // The row where the shorter image ends is shown only if no differing byte has been dumped
        // already.
        if (differing == 0) message += dump(expected, actual, common);
    }
    // Every part above ends in a newline; the last one is dropped.
    message.pop_back();
    return testing::AssertionFailure() << message;
}

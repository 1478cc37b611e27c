/*
 * Examines raw volume images in two ways. The first follows one 560-sector part from its table of
 * contents through the catalog to each file's lists and data; a Walker remembers the sectors met,
 * so that checkVolume can report double use, sectors marked free and broken links, while listFiles
 * returns the files found. The second compares bytes before and after a change, and reports those
 * that altered something other than free space. Problems are gathered as text, and the walk goes
 * on where it can.
 */
#include "volume_checker.h"

#include <set>

#include "free_map_bits.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Address {
    unsigned track, sector;
    bool onVolume() const { return track < 35 && sector < 16; }
    unsigned index() const { return 16 * track + sector; }
    std::string text() const {
        return "(" + std::to_string(track) + "," + std::to_string(sector) + ")";
    }
};

class Walker {
  public:
    // Parts count from 1, so part 2 starts at byte 560 * 256 = 143360. The image is held by
    // reference and must outlive the walker.
    Walker(const Bytes& image, unsigned part) : image_(image), offset_((part - 1) * 560 * 256) {}

    const std::uint8_t* sector(Address at) const {
        const std::size_t start = offset_ + std::size_t(at.index()) * 256;
        // An image may be shorter than the volume; a sector that is not wholly inside it gives
        // null.
        return start + 256 <= image_.size() ? image_.data() + start : nullptr;
    }
    // Reads the free map from sector (17,0), which must be inside the image.
    bool isFree(Address at) const { return markedFree(sector({17, 0}), at.track, at.sector); }
    // Claims a sector for one use; notes a problem when it is off the volume, free or
    // claimed before.
    bool claim(Address at, const std::string& use, std::vector<std::string>& problems) {
        if (!at.onVolume() || !sector(at)) {
            problems.push_back(use + " at " + at.text() + " is not on the volume");
            return false;
        }
        // Double use and a free mark are noted but still return true, since the sector can be
        // read; false is kept for sectors that cannot.
        if (!claimed_.insert(at.index()).second)
            problems.push_back(use + " at " + at.text() + " is used twice");
        if (isFree(at)) problems.push_back(use + " at " + at.text() + " is marked free");
        return true;
    }

  private:
    const Bytes& image_;
    std::size_t offset_;
    std::set<unsigned> claimed_;
};

// Visits each live entry: the catalog sector and the entry's offset in it.
template <typename Visit>
void forEachEntry(Walker& walker, std::vector<std::string>& problems, Visit visit) {
    const std::uint8_t* vtoc = walker.sector({17, 0});
    Address at{vtoc[1], vtoc[2]};
    // A chain without repeats cannot be longer than the 560 sectors of the volume, so the bound
    // stops one that loops.
    for (unsigned guard = 0; guard < 560; ++guard) {
        if (!walker.claim(at, "catalog sector", problems)) return;
        const std::uint8_t* catalog = walker.sector(at);
        for (unsigned entry = 0; entry < 7; ++entry) {
            const std::uint8_t* bytes = catalog + 11 + 35 * entry;
            // A zero track byte marks a slot never used and ends the whole catalog, not just this
            // sector. 0xFF marks a deleted entry, which is passed over.
            if (bytes[0] == 0x00) return;
            if (bytes[0] != 0xFF) visit(bytes);
        }
        if (catalog[1] == 0) return;
        at = {catalog[1], catalog[2]};
    }
    problems.emplace_back("the catalog chain does not end");
}

CatalogFile readFile(Walker& walker, const std::uint8_t* entry,
                     std::vector<std::string>& problems) {
    // The sector count is stored low byte first: 0x2C, 0x01 is 300.
    CatalogFile file{
        Bytes(entry + 3, entry + 33), entry[2], std::uint16_t(entry[33] | entry[34] << 8), {}};
    const std::string name(file.name.begin(), file.name.end());
    Address list{entry[0], entry[1]};
    unsigned dataSectors = 0;
    for (unsigned guard = 0; guard < 560; ++guard) {
        if (!walker.claim(list, "list of " + name, problems)) return file;
        const std::uint8_t* pairs = walker.sector(list);
        for (unsigned pair = 0; pair < 122; ++pair) {
            const Address data{pairs[12 + 2 * pair], pairs[13 + 2 * pair]};
            // A pair with track 0 is an empty place in the list. It is not counted, and later
            // pairs are still read.
            if (data.track == 0) continue;
            ++dataSectors;
            // The sector was counted before the claim, so one off the volume still enters the
            // comparison with the entry's count.
            if (!walker.claim(data, "data of " + name, problems)) continue;
            const std::uint8_t* bytes = walker.sector(data);
            // A 0x00 ends the text of this sector only; the next data sector is read from its
            // start.
            for (unsigned i = 0; i < 256 && bytes[i] != 0; ++i) file.text.push_back(bytes[i]);
        }
        if (pairs[1] == 0) break;
        list = {pairs[1], pairs[2]};
    }
    // The count is held against the list for type 0x00 only.
    if (file.type == 0x00 && dataSectors != file.sectorCount) {
        problems.push_back(name + " counts " + std::to_string(file.sectorCount) +
                           " sectors but lists " + std::to_string(dataSectors));
    }
    return file;
}

}  // namespace

std::vector<std::string> checkVolume(const Bytes& image, unsigned part) {
    std::vector<std::string> problems;
    Walker walker(image, part);
    if (!walker.sector({17, 0})) return {"no volume table of contents"};
    // Claiming the table first makes any file or catalog link that points to it show up as a
    // second use.
    walker.claim({17, 0}, "volume table", problems);
    forEachEntry(walker, problems,
                 [&](const std::uint8_t* entry) { readFile(walker, entry, problems); });
    return problems;
}

std::vector<CatalogFile> listFiles(const Bytes& image, unsigned part) {
    // The walk needs somewhere to put its problems, but they are dropped here; checkVolume is the
    // call that returns them.
    std::vector<std::string> problems;
    std::vector<CatalogFile> files;
    Walker walker(image, part);
    forEachEntry(walker, problems, [&](const std::uint8_t* entry) {
        files.push_back(readFile(walker, entry, problems));
    });
    return files;
}

namespace {

bool freeMapByte(std::size_t offset) {
    // The map has four bytes for each of 35 tracks, 0x38 to 0xC3, and only the first two of each
    // four hold sector bits: 0x39 qualifies, 0x3A does not.
    return offset >= 0x38 && offset < 0xC4 && (offset - 0x38) % 4 < 2;
}

bool inFreeEntry(const std::uint8_t* before, std::size_t length, std::size_t offset) {
    if (offset < 11) return false;
    // Rounds down to the start of the 35-byte entry: offset 50 gives 11 + 39 / 35 * 35 = 46. The
    // first byte there, as it was before the change, tells whether the entry was free.
    const std::size_t entryStart = 11 + (offset - 11) / 35 * 35;
    return entryStart < length && (before[entryStart] == 0x00 || before[entryStart] == 0xFF);
}

}  // namespace

namespace {

// What is wrong with a record's new bytes, or an empty text.
std::string forbiddenChange(const Bytes& before, std::size_t partOffset, std::size_t record,
                            const std::uint8_t* now, std::size_t newLength) {
    // The old image's map decides, so a sector that was free may take any content.
    if (recordMarkedFree(before, partOffset, record)) return "";
    const std::size_t start = record * 256;
    const std::size_t oldLength =
        before.size() > start ? std::min<std::size_t>(256, before.size() - start) : 0;
    const std::string where = "record " + std::to_string(record);
    if (newLength < oldLength) return where + " was cut";
    const bool isVtoc = record == partOffset + VOLUME_TABLE_RECORD;
    for (std::size_t offset = oldLength; offset < newLength; ++offset) {
        // A write to a free sector past the end of a short image lengthens the file; the
        // bytes between the old end and that sector can only be the zeros of the fill.
        if (now[offset] != 0) return where + " byte " + std::to_string(offset) + " appeared";
    }
    for (std::size_t offset = 0; offset < oldLength; ++offset) {
        const std::uint8_t was = before[start + offset];
        if (now[offset] == was) continue;
        // In the table of contents only free-map bits may go; elsewhere only free catalog
        // entries may be filled.
        const bool mapBits = isVtoc && freeMapByte(offset) && (now[offset] & ~was) == 0;
        const bool freeEntry = !isVtoc && inFreeEntry(before.data() + start, oldLength, offset);
        if (!mapBits && !freeEntry) return where + " byte " + std::to_string(offset) + " changed";
    }
    return "";
}

}  // namespace

// Judges one 256-byte record against the image as it was, so a test can check each write on its
// own.
std::string forbiddenChangeInWrite(const Bytes& before, std::uint64_t record,
                                   const std::uint8_t* written, unsigned part) {
    return forbiddenChange(before, (part - 1) * 560, record, written, 256);
}

std::vector<std::string> changesBeyondFreeSpace(const Bytes& before, const Bytes& after,
                                                unsigned part) {
    std::vector<std::string> changes;
    const std::size_t partOffset = (part - 1) * 560;
    // The longer image sets the range, rounded up to whole records, so bytes lost from the end are
    // reported as a cut.
    const std::size_t records = (std::max(before.size(), after.size()) + 255) / 256;
    for (std::size_t record = 0; record < records; ++record) {
        const std::size_t start = record * 256;
        const std::size_t newLength =
            after.size() > start ? std::min<std::size_t>(256, after.size() - start) : 0;
        std::string change =
            forbiddenChange(before, partOffset, record, after.data() + start, newLength);
        if (!change.empty()) changes.push_back(std::move(change));
    }
    return changes;
}

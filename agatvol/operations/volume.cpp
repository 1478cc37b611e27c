/*
 * Keeps one volume's table and scan beside its image. Listings and find answer from the scan,
 * while findCatalogEntry and the readers go back to the image. The readers pass bytes to a
 * callback piece by piece, and storedLength counts them by running a reader.
 */
#include "volume.h"

#include <algorithm>

#include "file_removal.h"
#include "name_key.h"
#include "text_decoding.h"
#include "ts_list.h"

// Members initialize in declaration order, and each is built from those before it, so the header
// must keep image, table, scan.
Volume::Volume(DiskImage image)
    : image_(std::move(image)), vtoc_(readVtoc(image_)), scan_(VolumeUsage::of(image_, vtoc_)) {}

std::optional<RunError> Volume::catalogBreak() const {
    if (const auto past = scan_.catalogPastImage()) return linkPastTheImage(*past);
    return std::nullopt;
}

bool Volume::catalogIntact() const {
    return scan_.verdict().writable();
}

std::vector<StoredFile> Volume::texts() {
    std::vector<ListedEntry> texts;
    for (const ListedEntry& entry : entries()) {
        if (isTextEntry(entry)) texts.push_back(entry);
    }
    return groupFiles(texts);
}

Lookup Volume::find(std::string_view cp866Name, const NameQuery& query) {
    return lookUp(entries(), cp866Name, query);
}

std::optional<StoredFile> Volume::findCatalogEntry(std::string_view cp866Typed) {
    auto entry = ::findCatalogEntry(image_, vtoc_, cp866Typed, FILE_TYPE_TEXT);
    if (!entry) return std::nullopt;
    // Copied first, because the entry itself is moved into the result below.
    std::vector<std::uint8_t> name = entry->name;
    return StoredFile{std::move(name), {std::move(*entry)}, false, ""};
}

void Volume::readText(const StoredFile& file, const Piece& piece, const SectorProgress& progress) {
    std::vector<SectorAddress> lists;
    for (const ListedEntry& entry : file.entries) lists.push_back(entry.tsList);
    forEachTextPiece(image_, lists, piece, progress);
}

void Volume::readRaw(const StoredFile& file, const Piece& piece) {
    SectorBuffer data;
    for (const ListedEntry& entry : file.entries) {
        for (SectorAddress sector : readDataSectorAddresses(image_, entry.tsList)) {
            if (isHole(sector)) {
                // A hole has no sector to read but still yields a full sector of zeros, so later
                // data keeps its offset.
                data.fill(0);
            } else {
                image_.readSector(sector, data);
            }
            // The buffer is reused for the next sector, so a callback that keeps the bytes must
            // copy them.
            piece(data);
        }
    }
}

std::uint64_t Volume::storedLength(const ListedEntry& entry) {
    std::uint64_t length = 0;
    const StoredFile file{entry.name, {entry}, false, ""};
    const Piece count = [&](std::span<const std::uint8_t> piece) { length += piece.size(); };
    if (isTextEntry(entry)) {
        readText(file, count);
    } else {
        readRaw(file, count);
    }
    return length;
}

unsigned volumesIn(std::uint64_t records) {
    // Exactly SECTORS_PER_VOLUME records give 1, one more gives 2.
    return records > SECTORS_PER_VOLUME ? 2 : 1;
}

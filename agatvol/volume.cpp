/*
 * Carries out the operations on one volume's files: listing, reading, storing, removing, renaming
 * and locking. Catalog entries are read from the image at each call, while the volume table stays
 * in memory and is shared by the calls that take or free sectors. Changes find the entries
 * concerned, check what could refuse them, and then write by catalog slot. openCheckedVolume
 * measures the image and selects the part before a Volume is built on it.
 */
#include "volume.h"

#include <algorithm>

#include "file_removal.h"
#include "name_key.h"
#include "text_decoding.h"
#include "text_file.h"
#include "ts_list.h"

// The table is read through image_, not the moved-from parameter, which works because the class
// declares image_ ahead of vtoc_.
Volume::Volume(DiskImage image) : image_(std::move(image)), vtoc_(readVtoc(image_)) {}

std::vector<ListedEntry> Volume::entries() {
    return catalogEntries(image_, vtoc_);
}

// Other types are dropped before the grouping, so a file that is no text cannot be taken for a
// part of one.
std::vector<StoredFile> Volume::texts() {
    std::vector<ListedEntry> texts;
    for (ListedEntry& entry : entries()) {
        if (isTextEntry(entry)) texts.push_back(std::move(entry));
    }
    return groupFiles(texts);
}

Lookup Volume::find(std::string_view cp866Name, const NameQuery& query) {
    return lookUp(entries(), cp866Name, query);
}

// Built anew at each call, so a result held across a change to the catalog describes the volume as
// it was before.
VolumeUsage Volume::usage() {
    return VolumeUsage::of(image_, vtoc_);
}

void Volume::readText(const StoredFile& file, const Piece& piece) {
    for (const ListedEntry& entry : file.entries) forEachTextPiece(image_, entry.tsList, piece);
}

void Volume::readRaw(const StoredFile& file, const Piece& piece) {
    // One buffer serves all the sectors, so a receiver that needs the bytes later must copy them
    // before it returns.
    SectorBuffer data;
    for (const ListedEntry& entry : file.entries) {
        for (SectorAddress sector : readDataSectorAddresses(image_, entry.tsList)) {
            image_.readSector(sector, data);
            piece(data);
        }
    }
}

std::uint64_t Volume::storedLength(const ListedEntry& entry) {
    std::uint64_t length = 0;
    // The entry is wrapped as an unsplit file of its own so that the reading methods do the
    // counting; every data sector is therefore read to learn the length.
    const StoredFile file{entry.name, {entry}, false, ""};
    const Piece count = [&](std::span<const std::uint8_t> piece) { length += piece.size(); };
    if (isTextEntry(entry)) {
        readText(file, count);
    } else {
        readRaw(file, count);
    }
    return length;
}

ImportResult Volume::writeParts(PcTextSource& text, std::vector<std::uint8_t> agatName,
                                std::function<void(std::uint64_t consumed)> sectorFilled) {
    return importText({image_, vtoc_, text, std::move(agatName), std::move(sectorFilled)});
}

// The texts a new text of this name would stand beside: the entry of the name and every
// text of the name with a part digit, so that neither a second NAME0 nor a stray NAME1 can
// end up among the new parts.
std::vector<ListedEntry> Volume::textNamed(const std::vector<std::uint8_t>& agatName) {
    const NameKey key = nameKey(agatName);
    std::vector<ListedEntry> named;
    for (ListedEntry& entry : entries()) {
        if (!isTextEntry(entry)) continue;
        if (hasNameKey(entry.name, key) || isPartName(entry.name, key)) {
            named.push_back(std::move(entry));
        }
    }
    return named;
}

namespace {

// The order is kept, since callers match a slot to its entry by position.
std::vector<CatalogSlot> slotsOf(const std::vector<ListedEntry>& entries) {
    std::vector<CatalogSlot> slots;
    for (const ListedEntry& entry : entries) slots.push_back(entry.slot);
    return slots;
}

}  // namespace

Volume::StoreResult Volume::storeText(const std::vector<std::uint8_t>& agatName,
                                      std::span<const std::uint8_t> cp866Text, bool replace,
                                      std::function<void(std::uint64_t consumed)> sectorFilled) {
    using Outcome = StoreResult::Outcome;
    // The old slots are noted before anything is written, while the name can match only the old
    // text and not the new parts.
    std::vector<CatalogSlot> old = slotsOf(textNamed(agatName));
    if (!old.empty() && !replace) return {Outcome::exists};
    const std::uint64_t needed = sectorsNeeded(cp866Text.size());
    const unsigned free = vtoc_.countFreeSectors();
    if (free < needed) {
        const VolumeUsage before = usage();
        // With 40 sectors needed and 10 free, an old text that frees 25 is still refused, as 35 is
        // too few, and nothing has been changed; one that frees 30 is enough.
        if (old.empty() || free + sectorsFreedByRemoving(vtoc_, before, old) < needed) {
            return {Outcome::noRoom, needed, free};
        }
        // Only room where the old text is: it goes first.
        removeEntries(image_, vtoc_, before, old);
        // Their slots are free now and the new parts may take them, so removing them again after
        // the store would delete the new text.
        old.clear();
    }
    PcTextInMemory source(cp866Text);
    const ImportResult result = writeParts(source, agatName, std::move(sectorFilled));
    // This return comes ahead of the removal below, so an old text that has not had to make room
    // stays in the catalog.
    if (result.outcome == ImportOutcome::noFreeFilePart) {
        return {Outcome::noFreeFilePart, 0, 0, result.parts};
    }
    // The old entries keep their places in the catalog, beside the new ones.
    if (!old.empty()) removeEntries(image_, vtoc_, usage(), old);
    return {Outcome::stored};
}

std::vector<std::string> Volume::remove(const std::vector<StoredFile>& files, bool force) {
    std::vector<std::string> locked;
    std::vector<CatalogSlot> slots;
    for (const StoredFile& file : files) {
        for (const ListedEntry& entry : file.entries) {
            if (isLocked(entry) && !force) {
                locked.push_back(agatToCp866(entry.name));
            }
            // A file given twice, or two files sharing an entry, must not have the same slot
            // removed twice.
            if (std::find(slots.begin(), slots.end(), entry.slot) == slots.end()) {
                slots.push_back(entry.slot);
            }
        }
    }
    // The removal waits until all files have been looked at, so one locked entry without force
    // keeps every one of them.
    if (!locked.empty() || slots.empty()) return locked;
    removeEntries(image_, vtoc_, usage(), slots);
    return locked;
}

Volume::RenameOutcome Volume::rename(const StoredFile& file,
                                     const std::vector<std::uint8_t>& newName) {
    for (const ListedEntry& entry : file.entries) {
        if (isLocked(entry)) return RenameOutcome::locked;
    }
    std::vector<std::vector<std::uint8_t>> names;
    for (std::size_t i = 0; i < file.entries.size(); ++i) {
        // The part number is the entry's position in the file, so the third entry of a split text
        // gets number 2.
        names.push_back(file.split ? filePartName(newName, unsigned(i)) : newName);
    }
    // Taken when another entry of any type has one of the new names, or, for a text, when a
    // text of the new name stands whole or in parts, which a lookup would take first or
    // mix in; the file's own entries may have them, as a change of letter case does.
    const bool text = isTextEntry(file.entries.front());
    std::vector<CatalogSlot> texts;
    if (text) texts = slotsOf(textNamed(newName));
    for (const ListedEntry& entry : entries()) {
        const bool own =
            std::any_of(file.entries.begin(), file.entries.end(),
                        [&](const ListedEntry& mine) { return mine.slot == entry.slot; });
        if (own) continue;
        if (std::find(texts.begin(), texts.end(), entry.slot) != texts.end()) {
            return RenameOutcome::nameTaken;
        }
        for (const auto& name : names) {
            if (hasNameKey(entry.name, nameKey(name))) return RenameOutcome::nameTaken;
        }
    }
    // The names were built in the order of the file's entries and the slots are passed in that
    // same order, so one index serves both.
    changeCatalogEntries(
        image_, slotsOf(file.entries), [&](std::uint8_t* entry, std::size_t which) {
            // The whole field is filled first, so that a shorter new name leaves no tail of the
            // old one; a longer name is cut to the field.
            std::fill_n(entry + ENTRY_FILE_NAME, FILE_NAME_LENGTH, NAME_FILLER);
            std::copy_n(names[which].begin(), std::min(names[which].size(), FILE_NAME_LENGTH),
                        entry + ENTRY_FILE_NAME);
        });
    return RenameOutcome::renamed;
}

void Volume::setLocked(const std::vector<StoredFile>& files, bool locked) {
    std::vector<ListedEntry> all;
    for (const StoredFile& file : files)
        all.insert(all.end(), file.entries.begin(), file.entries.end());
    changeCatalogEntries(image_, slotsOf(all), [&](std::uint8_t* entry, std::size_t) {
        // Only the lock bits change, so the rest of the type byte survives locking and unlocking.
        entry[ENTRY_FILE_TYPE] = locked ? std::uint8_t(entry[ENTRY_FILE_TYPE] | FILE_TYPE_LOCKED)
                                        : std::uint8_t(entry[ENTRY_FILE_TYPE] & ~FILE_TYPE_LOCKED);
    });
}

unsigned volumesIn(std::uint64_t records) {
    // Exactly SECTORS_PER_VOLUME records are still one volume; a single record more makes two.
    return records > SECTORS_PER_VOLUME ? 2 : 1;
}

namespace {

std::string withThousands(std::uint64_t number) {
    std::string digits = std::to_string(number);
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567, and three digits or fewer get no comma.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

std::optional<Volume> openCheckedVolume(DiskImage image, unsigned part, std::string& problem,
                                        bool readShort) {
    const std::uint64_t bytes = image.byteLength();
    if (part == 2 && volumesIn(image.recordCount()) < 2) {
        problem = "the image holds one volume, so it has no part 2";
        return std::nullopt;
    }
    // Parts count from 1: part 1 has the whole length to measure, part 2 what remains after one
    // volume's bytes.
    const std::uint64_t partBytes = bytes - (part - 1) * BYTES_PER_VOLUME;
    if (partBytes < BYTES_PER_VOLUME) {
        problem = std::string(part == 2 ? "part 2 is" : "image") +
                  " too short: " + withThousands(partBytes) +
                  (partBytes == 1 ? " byte" : " bytes") + ", a volume needs " +
                  withThousands(BYTES_PER_VOLUME);
        // Even a short image must reach the end of the volume table's sector, since building a
        // Volume reads it. When one is opened this way, the problem text stays set beside the
        // returned volume.
        const std::uint64_t vtocEnd =
            (volumeRecord({CATALOG_TRACK, VTOC_SECTOR}) + 1) * std::uint64_t(SECTOR_SIZE);
        if (!readShort || partBytes < vtocEnd) return std::nullopt;
    }
    // The part has to be selected before the Volume is made, because its constructor reads the
    // table at once.
    image.selectVolume(part);
    return Volume(std::move(image));
}

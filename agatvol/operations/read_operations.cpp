/*
 * Reads files out of a volume as plain content, as FIL containers or as a set of all texts, and
 * gathers the findings of a check. Reads of several files catch an image fault per file and store
 * it beside an empty content, so one bad file does not stop the others. The helpers that handle a
 * single catalog entry let the fault through, and their callers decide what to do with it.
 */
#include "read_operations.h"

#include <algorithm>

#include "fil_container.h"
#include "text_decoding.h"
#include "ts_list.h"
#include "volume.h"

std::string contentOf(Volume& volume, const StoredFile& file, const OutputForm& form) {
    std::string content;
    if (form.raw) {
        volume.readRaw(file, [&](auto piece) { content.append(piece.begin(), piece.end()); });
    } else {
        volume.readText(
            file, [&](auto piece) { appendOutputText(piece, form.encoding, form.crlf, content); });
    }
    return content;
}

FileRead readFile(Volume& volume, const StoredFile& file, const OutputForm& form) {
    try {
        return {contentOf(volume, file, form), std::nullopt};
    } catch (const RunError& error) {
        // Whatever was read before the fault is dropped with the unfinished string, so a fault and
        // partial content are not returned together. Exceptions of other types pass through.
        return {"", error};
    }
}

Lookup fileNumbered(Volume& volume, std::size_t index) {
    std::vector<StoredFile> files = groupFiles(volume.entries());
    if (index >= files.size()) {
        LookupProblem none{LookupRefusal::noSuchNumber, "", {}};
        // The index counts from 0 but the number reported counts from 1: index 4 is reported as
        // entry 5.
        none.entry = unsigned(index + 1);
        none.textsOnly = false;
        return {{}, {std::move(none)}};
    }
    StoredFile& file = files[index];
    // A file that is listed but has a problem is refused here with its name and entries, so a
    // caller receives only files without a known problem.
    if (!file.problem.empty()) {
        LookupProblem unreadable{LookupRefusal::unreadable, agatToCp866(file.name), {file}};
        unreadable.textsOnly = false;
        return {{}, {std::move(unreadable)}};
    }
    return {{std::move(file)}, {}};
}

std::vector<OutputFile> readAsFiles(Volume& volume, const std::vector<StoredFile>& files,
                                    const OutputForm& form) {
    std::vector<OutputFile> output;
    for (const StoredFile& file : files) output.push_back({file, readFile(volume, file, form)});
    return output;
}

namespace {

// The FIL of one entry: its header, then its data sectors whole.
std::string filOf(Volume& volume, const ListedEntry& entry) {
    const TravellingFile file = travellingFile(volume, entry);
    // Starts as zeros, so header bytes that no field below fills stay zero.
    std::string fil(FIL_HEADER_SIZE, '\0');
    std::vector<std::uint8_t> name = file.name;
    name.resize(FILE_NAME_LENGTH, NAME_FILLER);  // the padding the listing took away
    std::copy(name.begin(), name.end(), fil.begin() + FIL_NAME);
    std::copy(file.service.begin(), file.service.end(), fil.begin() + FIL_SERVICE);
    fil[FIL_TYPE] = char(file.type);
    fil.append(file.data.begin(), file.data.end());
    return fil;
}

}  // namespace

TravellingFile travellingFile(Volume& volume, const ListedEntry& entry) {
    TravellingFile file{entry.name, entry.type, {}, {}};
    SectorBuffer list;
    volume.image().readSector(entry.tsList, list);
    std::copy_n(list.begin() + TS_LIST_SERVICE, FIL_SERVICE_LENGTH, file.service.begin());
    // The entry is wrapped as an unsplit file of its own, so only its sectors are read even when
    // it is one part of a split text.
    volume.readRaw({entry.name, {entry}, false, ""}, [&](std::span<const std::uint8_t> piece) {
        file.data.insert(file.data.end(), piece.begin(), piece.end());
    });
    return file;
}

std::optional<BinaryHeader> binaryHeaderOf(Volume& volume, const ListedEntry& entry) {
    if (typeWithoutLock(entry.type) != FILE_TYPE_BINARY) return std::nullopt;
    const std::vector<SectorAddress> data = readDataSectorAddresses(volume.image(), entry.tsList);
    // Zeroed because nothing is read into it when the list is empty or begins with a hole; address
    // and length are then both 0.
    SectorBuffer first{};
    if (!data.empty() && !isHole(data.front())) volume.image().readSector(data.front(), first);
    BinaryHeader header{getU16le(first.data(), 0), getU16le(first.data(), 2)};
    // Holes count here, as they take up room in the file. With one sector of 256 bytes, a length
    // of 252 just fits after the four header bytes and 253 does not. An empty list holds 0 bytes,
    // so even a length of 0 is too long.
    const std::uint64_t held = std::uint64_t(data.size()) * SECTOR_SIZE;
    header.longerThanItsSectors = BINARY_HEADER_SIZE + std::uint64_t(header.length) > held;
    // Holes are left out here, unlike in the size above: three addresses with one hole hold 768
    // bytes but must match a sector count of 2.
    const auto pairs =
        std::count_if(data.begin(), data.end(), [](SectorAddress a) { return !isHole(a); });
    header.countDiffers = std::uint64_t(pairs) != entry.sectorCount;
    return header;
}

std::vector<OutputFile> readAsFils(Volume& volume, const std::vector<StoredFile>& files) {
    std::vector<OutputFile> output;
    for (const StoredFile& file : files) {
        for (const StoredFile& entry : entriesApart(file)) {
            // The try surrounds a single entry, so a fault in one part of a split text leaves the
            // FILs of its other parts intact.
            try {
                output.push_back({entry, {filOf(volume, entry.entries.front()), std::nullopt}});
            } catch (const RunError& error) {
                output.push_back({entry, {"", error}});
            }
        }
    }
    return output;
}

namespace {

// The files a reading of every text makes of the volume's files: each readable one, and the
// entries of a name whose parts make no text each on its own, since they are all there is
// of it; the rest are skipped.
std::vector<StoredFile> filesToWrite(std::vector<StoredFile> files, AllTexts& all) {
    std::vector<StoredFile> wanted;
    for (StoredFile& file : files) {
        if (file.problem.empty()) {
            wanted.push_back(std::move(file));
            continue;
        }
        // Takes a copy, as the file is still needed below. A name whose entries are written
        // separately is recorded as skipped too, with their number; 0 means nothing of it is
        // written.
        SkippedText skipped{file, 0};
        if (file.unequalParts) {
            const std::vector<StoredFile> apart = entriesApart(file);
            skipped.entriesApart = apart.size();
            wanted.insert(wanted.end(), apart.begin(), apart.end());
        }
        all.skipped.push_back(std::move(skipped));
    }
    return wanted;
}

}  // namespace

std::string volumeFolder(unsigned part) {
    return part == 2 ? "part2" : "";
}

AllTexts readAllTexts(Volume& volume, unsigned part, const OutputForm& form) {
    AllTexts all;
    all.folder = volumeFolder(part);
    const std::vector<StoredFile> wanted =
        filesToWrite(form.raw ? groupFiles(volume.entries()) : volume.texts(), all);
    all.files = readAsFiles(volume, wanted, form);
    return all;
}

VolumeCheck checkVolume(Volume& volume, const std::string& shortness) {
    std::vector<Damage> damage = findDamage(volume.vtoc(), volume.usage());
    // Must come before the damage is moved into the result below, or there would be nothing left
    // to group.
    std::vector<DamageGroup> groups = groupDamage(damage);
    return {shortness,
            std::move(damage),
            std::move(groups),
            sharedTextNames(volume.usage()),
            unequalPartsOf(volume.usage()),
            volume.usage().holes(),
            volume.catalogIntact()};
}

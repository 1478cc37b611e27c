/*
 * Joins text entries named with a base and one part digit back into the text they were split from,
 * and gives the part names and sector counts for splitting one. groupFiles makes two passes over
 * the entries with a shared `taken` list: splitText first claims the parts of each text that has a
 * part 0, then whatever is unclaimed becomes a file of its own. Parts that make no whole text
 * still give a StoredFile, with the reason in its `problem`.
 */
#include "file_part.h"

#include <algorithm>
#include <utility>

#include "geometry.h"
#include "name_key.h"
#include "text_decoding.h"

bool isPartDigit(std::uint8_t code) {
    return code >= FIRST_PART_DIGIT && code < FIRST_PART_DIGIT + PART_DIGITS;
}

// The size test must come first: it guarantees a last code for back() and enough codes for
// first(). It relies on a key having one element for each code of the name.
bool isPartName(std::span<const std::uint8_t> name, std::span<const std::uint8_t> baseKey) {
    return name.size() == baseKey.size() + 1 && isPartDigit(name.back()) &&
           hasNameKey(name.first(baseKey.size()), baseKey);
}

// partIndex is not checked here; the caller keeps it below PART_DIGITS, or isPartDigit may not
// recognise the result.
std::vector<std::uint8_t> filePartName(std::span<const std::uint8_t> baseName, unsigned partIndex) {
    std::vector<std::uint8_t> name(baseName.begin(), baseName.end());
    name.push_back(std::uint8_t(FIRST_PART_DIGIT + partIndex));
    return name;
}

std::uint64_t sectorsNeeded(std::uint64_t length) {
    // The added one is there even when the length fills its last sector: 256 bytes need 2 data
    // sectors, and an empty input needs 1.
    const std::uint64_t dataSectors = length / SECTOR_SIZE + 1;
    // Rounds up to whole lists: 20480 bytes take 81 data sectors, so (81 + 79) / 80 = 2 lists and
    // 83 sectors in all.
    const std::uint64_t listSectors =
        (dataSectors + DATA_SECTORS_PER_PART - 1) / DATA_SECTORS_PER_PART;
    return dataSectors + listSectors;
}

// The lock bit is masked off, so a locked text still counts as a text.
bool isTextEntry(const ListedEntry& entry) {
    return (entry.type & ~FILE_TYPE_LOCKED) == FILE_TYPE_TEXT;
}

bool isLocked(const ListedEntry& entry) {
    return (entry.type & FILE_TYPE_LOCKED) != 0;
}

namespace {

bool endsInFirstPartDigit(const ListedEntry& entry) {
    return isTextEntry(entry) && !entry.name.empty() && entry.name.back() == FIRST_PART_DIGIT;
}

// The text entries named `base` and one part digit, by digit.
std::vector<std::vector<std::size_t>> partsByDigit(const std::vector<ListedEntry>& entries,
                                                   std::span<const std::uint8_t> base) {
    const NameKey baseKey = nameKey(base);
    std::vector<std::vector<std::size_t>> byDigit(PART_DIGITS);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ListedEntry& entry = entries[i];
        if (isTextEntry(entry) && isPartName(entry.name, baseKey)) {
            // isPartName has checked the digit, so the index stays inside byDigit: code 0xB2 goes
            // to slot 2.
            byDigit[entry.name.back() - FIRST_PART_DIGIT].push_back(i);
        }
    }
    return byDigit;
}

// The caller takes `base` from an entry ending in the first part digit, so digit 0 is always found
// and `digit - 1` below cannot wrap.
StoredFile splitText(const std::vector<ListedEntry>& entries, std::span<const std::uint8_t> base,
                     std::vector<bool>& taken) {
    StoredFile text{{base.begin(), base.end()}, {}, true, ""};
    const auto byDigit = partsByDigit(entries, base);
    bool gap = false;
    for (unsigned digit = 0; digit < PART_DIGITS; ++digit) {
        const std::vector<std::size_t>& found = byDigit[digit];
        // Marked before any problem is looked at, so that parts after a gap or a duplicate do not
        // turn up again as files of their own.
        for (std::size_t index : found) taken[index] = true;
        const std::string partName = agatToCp866(filePartName(base, digit));
        if (found.empty()) {
            // A missing digit is a gap only if a later one is found: parts 0 and 1 alone make a
            // whole text, while 0, 1 and 3 are reported as lacking part 2.
            gap = true;
            continue;
        }
        // The first problem is the one kept; later digits are only marked taken.
        if (!text.problem.empty()) continue;
        if (gap) {
            text.problem =
                agatToCp866(filePartName(base, digit - 1)) + " is missing: the parts have a gap";
        } else if (found.size() > 1) {
            std::vector<ListedEntry> same;
            for (std::size_t index : found) same.push_back(entries[index]);
            text.problem = ambiguityText(partName, same, false);
        } else {
            text.entries.push_back(entries[found.front()]);
        }
    }
    return text;
}

}  // namespace

std::vector<StoredFile> groupFiles(const std::vector<ListedEntry>& entries) {
    // The split texts first, each at the place of its part 0, so that a part listed before
    // part 0 is not taken for a text of its own; then every other entry at its place.
    std::vector<bool> taken(entries.size(), false);
    std::vector<std::pair<std::size_t, StoredFile>> placed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ListedEntry& entry = entries[i];
        if (taken[i] || !endsInFirstPartDigit(entry)) continue;
        placed.emplace_back(
            i, splitText(entries, std::span(entry.name).first(entry.name.size() - 1), taken));
    }
    // A part whose text has no part 0, such as a lone NAME1, ends up here as an ordinary file.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!taken[i]) placed.emplace_back(i, StoredFile{entries[i].name, {entries[i]}, false, ""});
    }
    // The two passes appended out of order; sorting by entry index restores the order of the
    // catalog.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<StoredFile> files;
    files.reserve(placed.size());
    for (auto& [place, file] : placed) files.push_back(std::move(file));
    return files;
}

// Lists the names as stored, which can differ from cp866Name where only their keys agree.
std::string ambiguityText(std::string_view cp866Name, const std::vector<ListedEntry>& entries,
                          bool withTypes) {
    std::string text =
        std::string(cp866Name) + " names " + std::to_string(entries.size()) + " entries: ";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += ", ";
        text += agatToCp866(entries[i].name);
        if (withTypes) {
            text += std::string(" (") + fileTypeLetter(entries[i].type & ~FILE_TYPE_LOCKED) + ")";
        }
    }
    return text;
}

#include "file_part.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "geometry.h"
#include "name_key.h"
#include "text_decoding.h"

bool isPartDigit(std::uint8_t code) {
    return code >= FIRST_PART_DIGIT && code < FIRST_PART_DIGIT + PART_DIGITS;
}

bool isPartName(std::span<const std::uint8_t> name, std::span<const std::uint8_t> baseKey) {
    return name.size() == baseKey.size() + 1 && isPartDigit(name.back()) &&
           hasNameKey(name.first(baseKey.size()), baseKey);
}

std::vector<std::uint8_t> filePartName(std::span<const std::uint8_t> baseName, unsigned partIndex) {
    std::vector<std::uint8_t> name(baseName.begin(), baseName.end());
    name.push_back(std::uint8_t(FIRST_PART_DIGIT + partIndex));
    return name;
}

std::uint64_t sectorsNeeded(std::uint64_t length) {
    const std::uint64_t dataSectors = length / SECTOR_SIZE + 1;
    const std::uint64_t listSectors =
        (dataSectors + DATA_SECTORS_PER_PART - 1) / DATA_SECTORS_PER_PART;
    return dataSectors + listSectors;
}

namespace {

bool endsInFirstPartDigit(const ListedEntry& entry) {
    return isTextEntry(entry) && !entry.name.empty() && entry.name.back() == FIRST_PART_DIGIT;
}

// The text entries named `base` and one part digit, by digit, each digit's in catalog order.
std::vector<std::vector<std::size_t>> partsByDigit(const std::vector<ListedEntry>& entries,
                                                   std::span<const std::uint8_t> base) {
    const NameKey baseKey = nameKey(base);
    std::vector<std::vector<std::size_t>> byDigit(PART_DIGITS);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ListedEntry& entry = entries[i];
        if (isTextEntry(entry) && isPartName(entry.name, baseKey)) {
            byDigit[entry.name.back() - FIRST_PART_DIGIT].push_back(i);
        }
    }
    return byDigit;
}

// The digits a split text has: those up to the last one present.
unsigned digitsUsed(const std::vector<std::vector<std::size_t>>& byDigit) {
    unsigned used = PART_DIGITS;
    while (used > 0 && byDigit[used - 1].empty()) --used;
    return used;
}

// The part named for a gap: the one just before the first part that follows a missing one.
std::optional<unsigned> missingPart(const std::vector<std::vector<std::size_t>>& byDigit) {
    const unsigned used = digitsUsed(byDigit);
    for (unsigned digit = 1; digit < used; ++digit) {
        if (!byDigit[digit].empty() && byDigit[digit - 1].empty()) return digit - 1;
    }
    return std::nullopt;
}

bool equalCounts(const std::vector<std::vector<std::size_t>>& byDigit) {
    const unsigned used = digitsUsed(byDigit);
    for (unsigned digit = 1; digit < used; ++digit) {
        if (byDigit[digit].size() != byDigit[0].size()) return false;
    }
    return true;
}

using PlacedFile = std::pair<std::size_t, StoredFile>;  // at the index of its first entry

// The split texts named `base`, each at the place of its part 0 so that a part listed
// before part 0 is not taken for a text of its own; or, when its parts make no text, one
// file that says why and holds them all. Every entry of the name is marked taken.
std::vector<PlacedFile> splitTexts(const std::vector<ListedEntry>& entries,
                                   std::span<const std::uint8_t> base, std::vector<bool>& taken) {
    const auto byDigit = partsByDigit(entries, base);
    std::vector<std::size_t> all;
    for (const auto& found : byDigit) all.insert(all.end(), found.begin(), found.end());
    std::sort(all.begin(), all.end());
    for (std::size_t index : all) taken[index] = true;

    const std::size_t place = byDigit[0].front();
    StoredFile whole{{base.begin(), base.end()}, {}, true, ""};
    for (std::size_t index : all) whole.entries.push_back(entries[index]);
    if (const auto missing = missingPart(byDigit)) {
        whole.problem =
            agatToCp866(filePartName(base, *missing)) + " is missing: the parts have a gap";
        return {{place, std::move(whole)}};
    }
    if (!equalCounts(byDigit)) {
        whole.problem = unequalPartsText(agatToCp866(base), whole.entries);
        whole.unequalParts = true;
        return {{place, std::move(whole)}};
    }
    // The k-th entry of each digit makes the k-th text, named as its part 0 is.
    const unsigned used = digitsUsed(byDigit);
    std::vector<PlacedFile> texts;
    for (std::size_t k = 0; k < byDigit[0].size(); ++k) {
        const std::vector<std::uint8_t>& first = entries[byDigit[0][k]].name;
        StoredFile text{{first.begin(), first.end() - 1}, {}, true, ""};
        for (unsigned digit = 0; digit < used; ++digit) {
            text.entries.push_back(entries[byDigit[digit][k]]);
        }
        texts.emplace_back(byDigit[0][k], std::move(text));
    }
    return texts;
}

}  // namespace

std::vector<StoredFile> groupFiles(const std::vector<ListedEntry>& entries) {
    // The split texts first, then every other entry at its place.
    std::vector<bool> taken(entries.size(), false);
    std::vector<PlacedFile> placed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ListedEntry& entry = entries[i];
        if (taken[i] || !endsInFirstPartDigit(entry)) continue;
        for (PlacedFile& text :
             splitTexts(entries, std::span(entry.name).first(entry.name.size() - 1), taken)) {
            placed.push_back(std::move(text));
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!taken[i]) placed.emplace_back(i, StoredFile{entries[i].name, {entries[i]}, false, ""});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<StoredFile> files;
    files.reserve(placed.size());
    for (auto& [place, file] : placed) files.push_back(std::move(file));
    numberNamesakes(files);
    return files;
}

void numberNamesakes(std::vector<StoredFile>& files) {
    std::map<std::pair<bool, NameKey>, std::vector<StoredFile*>> byName;
    for (StoredFile& file : files) byName[{file.split, nameKey(file.name)}].push_back(&file);
    for (auto& [name, namesakes] : byName) {
        for (std::size_t i = 0; i < namesakes.size(); ++i) {
            namesakes[i]->entry = unsigned(i + 1);
            namesakes[i]->namesakes = unsigned(namesakes.size());
        }
    }
}

std::vector<StoredFile> entriesApart(const StoredFile& file) {
    std::vector<StoredFile> apart;
    for (const ListedEntry& entry : file.entries) {
        apart.push_back({entry.name, {entry}, false, ""});
    }
    numberNamesakes(apart);
    return apart;
}

std::string unequalPartsReason(std::string_view cp866Name) {
    return std::string(cp866Name) + ": its parts come in unequal numbers";
}

std::string unequalPartsText(std::string_view cp866Name, const std::vector<ListedEntry>& entries) {
    std::string text = unequalPartsReason(cp866Name) + ", so no text is joined from them: ";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += ", ";
        text += agatToCp866(entries[i].name) + " (" + sectorsText(entries[i].sectorCount) + ")";
    }
    return text;
}

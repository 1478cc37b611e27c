#include "name_match.h"

#include <algorithm>

#include "charset.h"
#include "file_part.h"

namespace {

// Agat codes 0x41-0x5A are the Latin small letters, 0xC1-0xDA the capitals.
std::uint8_t foldLatinCase(std::uint8_t code) {
    return code >= 0x41 && code <= 0x5A ? std::uint8_t(code | 0x80) : code;
}

std::vector<const ListedEntry*> entriesWithKey(const std::vector<ListedEntry>& catalog,
                                               const std::vector<std::uint8_t>& key) {
    std::vector<const ListedEntry*> found;
    for (const ListedEntry& entry : catalog) {
        if (nameKey(entry.name) == key) found.push_back(&entry);
    }
    return found;
}

std::string ambiguity(std::string_view cp866Name, std::size_t count) {
    return std::string(cp866Name) + " names " + std::to_string(count) + " entries";
}

}  // namespace

std::vector<std::uint8_t> nameKey(std::span<const std::uint8_t> agatName) {
    std::vector<std::uint8_t> key;
    for (std::uint8_t code : agatName) {
        key.push_back(foldLatinCase(pcToAgatLookupChar(agatToPcChar(code))));
    }
    return key;
}

std::vector<std::uint8_t> typedNameKey(std::string_view cp866Name) {
    std::vector<std::uint8_t> key;
    for (char c : cp866Name) key.push_back(foldLatinCase(pcToAgatLookupChar(std::uint8_t(c))));
    return key;
}

NameMatch matchName(const std::vector<ListedEntry>& catalog, std::string_view cp866Name) {
    const std::vector<std::uint8_t> key = typedNameKey(cp866Name);
    const auto exact = entriesWithKey(catalog, key);
    if (exact.size() == 1) return {exact, false, NameMatch::Miss::none, ""};
    if (exact.size() > 1) {
        return {{}, false, NameMatch::Miss::ambiguous, ambiguity(cp866Name, exact.size())};
    }
    // The parts of a split text: the name with a part digit, from 0 on, without a gap.
    std::vector<std::vector<const ListedEntry*>> parts;
    std::size_t last = 0;
    for (unsigned index = 0; index < 256 - FIRST_PART_DIGIT; ++index) {
        const std::uint8_t digit = std::uint8_t(FIRST_PART_DIGIT + index);
        std::vector<std::uint8_t> partKey = key;
        partKey.push_back(nameKey(std::span(&digit, 1)).front());
        parts.push_back(entriesWithKey(catalog, partKey));
        if (!parts.back().empty()) last = parts.size();
    }
    if (last == 0) {
        return {{}, false, NameMatch::Miss::notFound, std::string(cp866Name) + ": no such file"};
    }
    NameMatch match;
    match.parts = true;
    for (std::size_t index = 0; index < last; ++index) {
        const std::string partName =
            std::string(cp866Name) + char(agatToPcChar(std::uint8_t(FIRST_PART_DIGIT + index)));
        if (parts[index].empty()) {
            return {
                {}, false, NameMatch::Miss::gap, partName + " is missing: the parts have a gap"};
        }
        if (parts[index].size() > 1) {
            return {
                {}, false, NameMatch::Miss::ambiguous, ambiguity(partName, parts[index].size())};
        }
        match.entries.push_back(parts[index].front());
    }
    return match;
}

std::vector<const ListedEntry*> entriesInParts(const std::vector<ListedEntry>& catalog,
                                               std::span<const std::uint8_t> base) {
    const std::vector<std::uint8_t> baseKey = nameKey(base);
    std::vector<const ListedEntry*> found;
    for (const ListedEntry& entry : catalog) {
        if (entry.name.size() != base.size() + 1) continue;
        const std::uint8_t last = entry.name.back();
        const bool digit = last >= FIRST_PART_DIGIT && last < FIRST_PART_DIGIT + 10;
        if (digit && nameKey(std::span(entry.name).first(base.size())) == baseKey) {
            found.push_back(&entry);
        }
    }
    return found;
}

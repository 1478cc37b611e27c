/*
 * Finds catalog entries by a typed name, comparing keys in place of the stored codes. Stored names
 * and typed ones reach the same key by different routes, and matchName weighs the entries that
 * fit: a sole exact name wins over parts, and parts must run from 0 without a gap or a duplicate.
 * The results point into the caller's catalog, which must outlive them unchanged.
 */
#include "name_match.h"

#include <algorithm>
#include <array>

#include "charset.h"
#include "file_part.h"
#include "text_decoding.h"

namespace {

// Agat codes 0x41-0x5A are the Latin small letters, 0xC1-0xDA the capitals.
std::uint8_t foldLatinCase(std::uint8_t code) {
    // Setting the top bit turns a small letter into its capital: 0x41 becomes 0xC1.
    return code >= 0x41 && code <= 0x5A ? std::uint8_t(code | 0x80) : code;
}

// Goes through the PC character so that a stored code gets the same lookup as a typed one;
// typedNameKey starts at that character.
std::uint8_t keyCode(std::uint8_t agatCode) {
    return foldLatinCase(pcToAgatLookupChar(agatToPcChar(agatCode)));
}

// Whether the name starts with the key; compared code by code, as this runs for every entry
// of every lookup.
bool startsWithKey(std::span<const std::uint8_t> name, const std::vector<std::uint8_t>& key) {
    // Must come first, as the loop indexes the name by the key's length.
    if (name.size() < key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (keyCode(name[i]) != key[i]) return false;
    }
    return true;
}

// The importer's part counter could run to 0xFF: the part characters from the digit 0 on.
constexpr unsigned PART_CHARACTERS = 256 - FIRST_PART_DIGIT;

// The key of each part character, by its place after the digit 0.
const std::array<std::uint8_t, PART_CHARACTERS>& partCharacterKeys() {
    // Built at the first call and kept, so that matching a last character costs no conversions.
    static const auto keys = [] {
        std::array<std::uint8_t, PART_CHARACTERS> table{};
        for (unsigned index = 0; index < PART_CHARACTERS; ++index) {
            const std::uint8_t character = std::uint8_t(FIRST_PART_DIGIT + index);
            table[index] = keyCode(character);
        }
        return table;
    }();
    return keys;
}

// "TWICE names 2 entries: TWICE, twice", the entries as stored, in catalog order.
std::string ambiguity(std::string_view cp866Name, const std::vector<const ListedEntry*>& entries) {
    std::string text =
        std::string(cp866Name) + " names " + std::to_string(entries.size()) + " entries: ";
    for (const ListedEntry* entry : entries) {
        if (entry != entries.front()) text += ", ";
        text += agatToCp866(entry->name);
    }
    return text;
}

}  // namespace

// Keeps one key code for each code of the name, so lengths can be compared before the contents.
std::vector<std::uint8_t> nameKey(std::span<const std::uint8_t> agatName) {
    std::vector<std::uint8_t> key;
    for (std::uint8_t code : agatName) key.push_back(keyCode(code));
    return key;
}

// Ends in the same lookup and folding as keyCode; a change to one without the other would stop
// typed names from matching.
std::vector<std::uint8_t> typedNameKey(std::string_view cp866Name) {
    std::vector<std::uint8_t> key;
    for (char c : cp866Name) key.push_back(foldLatinCase(pcToAgatLookupChar(std::uint8_t(c))));
    return key;
}

NameMatch matchName(const std::vector<ListedEntry>& catalog, std::string_view cp866Name) {
    const std::vector<std::uint8_t> key = typedNameKey(cp866Name);
    // One pass over the catalog finds the name itself and its parts: the name with a part
    // character.
    std::vector<const ListedEntry*> exact;
    // One list for each part character, so that duplicates of a part stay visible until the checks
    // below.
    std::vector<std::vector<const ListedEntry*>> parts(PART_CHARACTERS);
    for (const ListedEntry& entry : catalog) {
        const std::size_t size = entry.name.size();
        // Other lengths can be neither the name nor a part, and are dropped before the costlier
        // comparison.
        if ((size != key.size() && size != key.size() + 1) || !startsWithKey(entry.name, key)) {
            continue;
        }
        if (size == key.size()) {
            exact.push_back(&entry);
            continue;
        }
        const std::uint8_t last = keyCode(entry.name.back());
        // No early exit: characters that share a key, such as both cases of a letter, each get the
        // entry.
        for (unsigned index = 0; index < PART_CHARACTERS; ++index) {
            if (partCharacterKeys()[index] == last) parts[index].push_back(&entry);
        }
    }
    // Parts are ignored once the name itself is there, even if NAME0 exists too.
    if (exact.size() == 1) return {exact, false, NameMatch::Miss::none, ""};
    if (exact.size() > 1) {
        return {{}, false, NameMatch::Miss::ambiguous, ambiguity(cp866Name, exact)};
    }
    // One past the highest part found, or 0 for none. With parts 0 and 2 it is 3, so the loop
    // below meets the empty place 1 and reports NAME1 as missing.
    std::size_t last = 0;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (!parts[index].empty()) last = index + 1;
    }
    if (last == 0) {
        return {{}, false, NameMatch::Miss::notFound, std::string(cp866Name) + ": no such file"};
    }
    NameMatch match;
    // Set even when NAME0 is the one part there is.
    match.parts = true;
    for (std::size_t index = 0; index < last; ++index) {
        const std::string partName =
            std::string(cp866Name) + char(agatToPcChar(std::uint8_t(FIRST_PART_DIGIT + index)));
        if (parts[index].empty()) {
            return {
                {}, false, NameMatch::Miss::gap, partName + " is missing: the parts have a gap"};
        }
        if (parts[index].size() > 1) {
            return {{}, false, NameMatch::Miss::ambiguous, ambiguity(partName, parts[index])};
        }
        // Exactly one entry is left here, so the entries come out in part order, whatever their
        // order in the catalog.
        match.entries.push_back(parts[index].front());
    }
    return match;
}

// Unlike matchName, accepts gaps and duplicates and leaves judging them to the caller.
std::vector<const ListedEntry*> entriesInParts(const std::vector<ListedEntry>& catalog,
                                               std::span<const std::uint8_t> base) {
    const std::vector<std::uint8_t> baseKey = nameKey(base);
    std::vector<const ListedEntry*> found;
    for (const ListedEntry& entry : catalog) {
        if (entry.name.size() != base.size() + 1) continue;
        const std::uint8_t last = entry.name.back();
        // Tests the stored code itself, without folding, and admits the ten digits alone, not the
        // further part characters matchName knows.
        const bool digit = last >= FIRST_PART_DIGIT && last < FIRST_PART_DIGIT + 10;
        if (digit && startsWithKey(entry.name, baseKey)) found.push_back(&entry);
    }
    return found;
}

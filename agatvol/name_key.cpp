#include "name_key.h"

#include "charset.h"

namespace {

// Agat codes 0x41-0x5A are the Latin small letters, 0xC1-0xDA the capitals.
std::uint8_t foldLatinCase(std::uint8_t code) {
    return code >= 0x41 && code <= 0x5A ? std::uint8_t(code | 0x80) : code;
}

std::uint8_t typedKeyCode(char c) {
    return foldLatinCase(pcToAgatLookupChar(std::uint8_t(c)));
}

// Glob matching with one point to come back to: the last "*" seen takes one more
// character whenever the rest fails, so the work stays linear in practice and bounded by
// the product of the two lengths (30 codes at most on the one side).
bool globMatches(std::span<const std::uint8_t> name, std::string_view pattern) {
    std::size_t n = 0, p = 0;
    std::size_t starAt = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            starName = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || typedKeyCode(pattern[p]) == nameKeyCode(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

std::uint8_t nameKeyCode(std::uint8_t agatCode) {
    return foldLatinCase(pcToAgatLookupChar(agatToPcChar(agatCode)));
}

NameKey nameKey(std::span<const std::uint8_t> agatName) {
    NameKey key;
    key.reserve(agatName.size());
    for (std::uint8_t code : agatName) key.push_back(nameKeyCode(code));
    return key;
}

NameKey typedNameKey(std::string_view cp866Name) {
    NameKey key;
    key.reserve(cp866Name.size());
    for (char c : cp866Name) key.push_back(typedKeyCode(c));
    return key;
}

bool hasNameKey(std::span<const std::uint8_t> agatName, std::span<const std::uint8_t> key) {
    if (agatName.size() != key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (nameKeyCode(agatName[i]) != key[i]) return false;
    }
    return true;
}

bool looksLikePattern(std::string_view cp866Name) {
    return cp866Name.find_first_of("*?") != std::string_view::npos;
}

bool matchesPattern(std::span<const std::uint8_t> agatName, std::string_view cp866Pattern) {
    return globMatches(agatName, cp866Pattern);
}

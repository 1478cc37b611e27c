#include "name_key.h"

#include <array>

#include "charset.h"

namespace {

// A character's key: the Agat code the PC-to-Agat conversion gives its capital. So a letter
// matches its other case, Latin or Cyrillic, and a Cyrillic letter shaped like a Latin one
// (stored as the Latin capital by the Agat) matches that Latin letter; every other character
// is its own code.
using KeyTable = std::array<std::uint8_t, 256>;

const KeyTable& keyOfPcCode() {
    static const KeyTable table = [] {
        KeyTable keys{};
        for (unsigned c = 0; c < 256; ++c) keys[c] = pcToAgatChar(pcCapitalChar(std::uint8_t(c)));
        return keys;
    }();
    return table;
}

std::uint8_t typedKeyCode(char c) {
    return keyOfPcCode()[std::uint8_t(c)];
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
    return keyOfPcCode()[agatToPcChar(agatCode)];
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

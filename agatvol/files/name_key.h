#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Names are compared by a key: each character as the Agat code of its capital, so that
// letters match without their case, Latin and Cyrillic alike, and the Cyrillic letters
// shaped like Latin ones (whose capitals the Agat stores as the Latin capitals) match those
// Latin letters: привет, ПРИВЕТ and a stored ПPИBET are one name. Two names are the same
// name when their keys are equal. (The extractor finds a typed name its own way, byte for
// byte; see findCatalogEntry.)
using NameKey = std::vector<std::uint8_t>;

std::uint8_t nameKeyCode(std::uint8_t agatCode);
NameKey nameKey(std::span<const std::uint8_t> agatName);
NameKey typedNameKey(std::string_view cp866Name);

// Whether the key of an entry's name equals `key`; compared code by code without building
// the entry's key, as this runs for every entry of every lookup.
bool hasNameKey(std::span<const std::uint8_t> agatName, std::span<const std::uint8_t> key);

// A typed name holding "*" (any run of characters) or "?" (any one character).
bool looksLikePattern(std::string_view cp866Name);
// Whether the name matches the pattern, each side compared by its key.
bool matchesPattern(std::span<const std::uint8_t> agatName, std::string_view cp866Pattern);

#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Names are compared by a key: Latin letters without their case, and letters shaped like
// Latin ones (the Cyrillic capitals the Agat stores as Latin, and their small forms) as
// those Latin letters, the way the extractor finds a typed name. Two names are the same
// name when their keys are equal.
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

#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A PC text is stored as one or more file parts, text entries of at most 80 data sectors
// each with a list of its own, named after the text with the part's digit appended: NAME0,
// NAME1, ... Each part's text ends in its own last sector.
constexpr unsigned DATA_SECTORS_PER_PART = 80;
constexpr std::uint8_t FIRST_PART_DIGIT = 0xB0;  // the Agat code of "0"

// The catalog name codes of part partIndex (from 0) of a text stored as baseName.
std::vector<std::uint8_t> filePartName(std::span<const std::uint8_t> baseName, unsigned partIndex);

// Sectors an import takes at most for an input of `length` bytes: one data sector per 256
// stored bytes plus the one that holds the end mark, and one list sector for every part.
// Line ends never take more room than they had, so this never falls short.
std::uint64_t sectorsNeeded(std::uint64_t length);

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog_layout.h"

// The parts of a PC file name the Agat name keeps, in characters.
constexpr std::size_t BASE_NAME_LENGTH = 8;
constexpr std::size_t EXTENSION_LENGTH = 4;  // the dot included

// The Agat file name of a PC path (code page 866): the file name without its folder, at
// most 8 characters of its base name and 4 of its extension (the dot and three more), in
// the letter case of the path. Folders end at "\", ":" and "/", whatever the host.
std::string agatNameFromPath(std::string_view path);

// A name as the catalog stores it: Latin small letters as capitals, then each character
// as its Agat code.
std::vector<std::uint8_t> catalogNameCodes(std::string_view name);

class HostEncoding;

// A name of the catalog holds 30 codes; a text stored in parts needs one for the digit.
constexpr std::size_t LONGEST_PART_NAME = FILE_NAME_LENGTH - 1;

// Why a typed name cannot go into the catalog as typed.
enum class NameProblem {
    none,
    length,  // empty, or longer than `longest`
    noCode,  // a character the Agat has no code for, a line end, or a "?" for one
};

struct StorableName {
    std::optional<std::vector<std::uint8_t>> codes;  // in catalog codes, when it can be stored
    NameProblem problem = NameProblem::none;
    std::size_t longest = 0;  // the most characters the name could have had
};

// A name typed (in `typedIn`'s encoding) for the catalog, in catalog codes, or the problem
// that keeps the catalog from holding it as typed.
StorableName storableName(const HostEncoding& typedIn, const std::string& typed,
                          std::size_t longest);

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Agat file name of an input path (code page 866): the file name without its folder,
// at most 8 characters of its base name and 4 of its extension (the dot and three more),
// in the letter case of the path. Folders end at "\", ":" and the host's "/".
std::string agatNameFromPath(std::string_view path);

// Sectors the writer takes at most for an input of `length` bytes: one data sector per
// 256 stored bytes plus the one that holds the end mark, and one list sector for every
// 80 data sectors. Line ends never take more room than they had, so this never falls short.
std::uint64_t sectorsNeeded(std::uint64_t length);

// The name as the catalog stores it: Latin small letters as capitals, then each character
// as its Agat code.
std::string agatCodesOfName(std::string_view name);

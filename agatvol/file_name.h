#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The Agat file name of a PC path (code page 866): the file name without its folder, at
// most 8 characters of its base name and 4 of its extension (the dot and three more), in
// the letter case of the path. Folders end at "\", ":" and "/", whatever the host.
std::string agatNameFromPath(std::string_view path);

// A name as the catalog stores it: Latin small letters as capitals, then each character
// as its Agat code.
std::vector<std::uint8_t> catalogNameCodes(std::string_view name);

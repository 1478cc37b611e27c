#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blank_volume.h"
#include "text_decoding.h"

// The title typed for a new volume, held to the rule of a text: a character the Agat has no
// code for refuses it unless `lossy`, which stores its substitute. A title is one line: the
// catalog ends it at CR, so neither line end can be in one. Gives the title in code page
// 866, or nothing with the problems in `problems`, each in the words shown for it (the
// characters as a UTF-8 screen shows them when `shownInUtf8`). Its length is not looked at.
std::optional<std::string> volumeTitle(std::string_view typed, TextEncoding encoding, bool lossy,
                                       bool shownInUtf8, std::vector<std::string>& problems);

constexpr std::size_t LONGEST_TITLE = LONGEST_BLANK_TITLE;
// What is said of a title longer than a volume holds.
std::string titleTooLong();

// The Agat codes of a title in code page 866, for the volume table.
std::vector<std::uint8_t> titleCodes(std::string_view cp866Title);

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "blank_volume.h"
#include "text_decoding.h"
#include "text_for_agat.h"

constexpr std::size_t LONGEST_TITLE = LONGEST_BLANK_TITLE;

// The title typed for a new volume, held to the rule of a text: a character the Agat has no
// code for refuses it unless lossy, which stores its substitute. A title is one line: the
// catalog ends it at CR, so neither line end can be in one. And it fits the volume table.
struct VolumeTitle {
    enum class Problem { none, unstorable, lineEnd, tooLong } problem = Problem::none;
    std::vector<std::uint8_t> agatCodes;  // the title for the volume table, when no problem
    std::vector<Unstorable> unstorable;   // unstorable: the first few, and how many in all
    std::uint64_t unstorableCount = 0;
    char32_t lineEnd = 0;  // lineEnd: U+000A or U+000D, the first in the title
};

// The title typed in `encoding`, or the first problem that keeps it from a volume.
VolumeTitle volumeTitle(std::string_view typed, TextEncoding encoding, bool lossy);

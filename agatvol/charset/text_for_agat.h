#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "text_decoding.h"

// A character of a PC text that the Agat has no code for, and the line it is on.
struct Unstorable {
    char32_t character;  // utf8::INVALID for a byte that is not UTF-8
    std::uint8_t byte;   // that byte, or the code page 866 code of the character
    unsigned line;       // from 1
};

// A PC text made ready for the Agat: code page 866 bytes, the line ends as they were, every
// character one the Agat has a code for.
struct TextForAgat {
    std::vector<std::uint8_t> cp866;
    std::vector<Unstorable> unstorable;  // the first few, in order
    std::uint64_t unstorableCount = 0;
};

constexpr std::size_t UNSTORABLE_SHOWN = 5;

// Converts a PC text in UTF-8 (a leading byte-order mark dropped) or code page 866. A text
// whose every character has an Agat code comes out as the code page 866 bytes of the same
// characters. The others are counted, the first few listed, and with `lossy` replaced by
// their substitutes, a tab by the blanks up to the next column of eight; without it they
// become "?".
TextForAgat textForAgat(std::span<const std::uint8_t> text, TextEncoding encoding, bool lossy);

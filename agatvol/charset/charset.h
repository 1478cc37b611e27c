#pragma once

#include <array>
#include <cstdint>

// The Agat keeps Latin capitals, digits and punctuation at the ASCII codes with bit 7
// set, Latin small letters at 0x41-0x5A, and the Cyrillic letters at codes of its own:
// capitals at 0xE0-0xFF, small letters at 0x60-0x7F, both in KOI8-R order. The PC side
// is code page 866. The 32 letters А-Я (without Ё) are numbered 0-31 in alphabet order,
// and every table below is indexed by that number.
using LetterTable = std::array<std::uint8_t, 32>;

extern const LetterTable UPPER_CYR_TABLE;   // Agat code of each capital
extern const LetterTable LOWER_CYR_TABLE;   // Agat code of each small letter
extern const LetterTable LOOKALIKE_TABLE;   // capitals shaped like a Latin one get its code
extern const LetterTable LATIN_NAME_TABLE;  // the letter in a DOS file name

std::uint8_t agatToPcChar(std::uint8_t agatCode);
// For text and for the names the importer stores.
std::uint8_t pcToAgatChar(std::uint8_t pcCode);
// For names typed at the extractor's prompt: the small letters а в е к м н о р с т х
// become the Latin small letters of the same shape.
std::uint8_t pcToAgatLookupChar(std::uint8_t pcCode);
// Whether the Agat has a code for a PC character, or it is a line end. Text stores what it
// lacks as a blank: a tab, "{", "|", "}", "~", the control codes but BEL, the box drawing,
// Ё, ё and the signs after them; "`" becomes the apostrophe. The Cyrillic capitals shaped
// like Latin ones have a code, the Latin capital's, which the Agat shows the same.
bool hasAgatCode(std::uint8_t pcCode);
// The capital of a code page 866 small letter, Latin or Cyrillic (Ё aside, which the Agat
// lacks); every other code stays.
std::uint8_t pcCapitalChar(std::uint8_t pcCode);
// Cyrillic letters to Latin capitals (and & for the hard and soft signs); every other
// code stays.
std::uint8_t pcToLatinNameChar(std::uint8_t pcCode);

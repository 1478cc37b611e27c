#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Code page 866 as a screen shows it: every one of the 256 codes has a glyph.
// The codes below 0x20 and 0x7F show the PC's pictures (smileys, arrows, ...), except
// BEL, LF and CR, which keep their control meaning.
char32_t cp866ToUnicode(std::uint8_t code);

// The code page 866 code of a character, or '?' for one that the code page lacks.
std::uint8_t unicodeToCp866(char32_t character);

// UTF-8 text in code page 866: characters the code page lacks, and bytes that are not valid
// UTF-8, become "?". The programs' own texts are written in UTF-8 in the source.
std::string cp866FromUtf8(std::string_view text);

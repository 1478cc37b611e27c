#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "blank_volume.h"

struct PreparedText;
struct Unstorable;

// agat's words for a character the Agat has no code for, in a text or a title.

// The character as a terminal can show it, and its number, which says what it is even where
// the terminal shows nothing: "«" (U+00AB), U+0009, or the byte that is not UTF-8. A UTF-8
// terminal is shown the character itself, any other its code page 866 code where it has one.
std::string describeUnstorable(const Unstorable& found, bool terminalIsUtf8);

// One character of a text's line: "line 3: "«" (U+00AB) has no Agat code".
std::string unstorableOnLine(const Unstorable& found, bool terminalIsUtf8);

// How many there are in all: "3 characters in all have no Agat code; --lossy stores
// substitutes".
std::string unstorableTotal(std::uint64_t count);

// The last word on a text refused for its characters: how many, and the encoding it was read
// in and why: "2 characters in all have no Agat code; --lossy stores substitutes; read as
// code page 866, since line 3 is not UTF-8 (--encoding utf-8 reads it as UTF-8)".
std::string textUnstorableTotal(const PreparedText& text);

// Why a name cannot go into the catalog as it is, for the characters of it that the Agat has
// no code for (`text` readied by readyName), said against the PC file the name was made from
// (`fromPath`) or against `--as NAME`: "\"ё\" (U+0451) in its name has no Agat code; --as
// gives another name, --lossy a substitute".
std::string unstorableInName(const PreparedText& text, bool terminalIsUtf8, bool fromPath);

// Why the title typed for a new volume cannot be its title, said against "--title": the
// characters the Agat has no code for (a single one with the hint at --lossy, several each
// on its own, then how many), or the line end in it. A title too long is a usage error of
// its own, titleTooLong.
std::vector<std::string> titleProblems(const VolumeTitle& title, bool terminalIsUtf8);

// What is said of a title longer than a volume holds.
std::string titleTooLong();

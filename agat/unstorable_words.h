#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "volume_title.h"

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

// Why the title typed for a new volume cannot be its title, said against "--title": the
// characters the Agat has no code for (a single one with the hint at --lossy, several each
// on its own, then how many), or the line end in it. A title too long is a usage error of
// its own, titleTooLong.
std::vector<std::string> titleProblems(const VolumeTitle& title, bool terminalIsUtf8);

// What is said of a title longer than a volume holds.
std::string titleTooLong();

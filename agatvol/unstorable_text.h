#pragma once

#include <string>

struct TextForAgat;
struct Unstorable;

// The words in which a refusal names a character the Agat has no code for, apart from where
// they are shown, so every front end says it alike.

// The character as a terminal can show it, and its number, which says what it is even where
// the terminal shows nothing: "«" (U+00AB), U+0009, or the byte that is not UTF-8. A UTF-8
// terminal is shown the character itself, any other its code page 866 code where it has one.
std::string describeUnstorable(const Unstorable& found, bool terminalIsUtf8);

// One character of a text's line: "line 3: "«" (U+00AB) has no Agat code".
std::string unstorableOnLine(const Unstorable& found, bool terminalIsUtf8);

// One character of a title, which is one line, so named without one; `single` when it is the
// only one, and the hint at --lossy goes with it.
std::string unstorableInTitle(const Unstorable& found, bool terminalIsUtf8, bool single);

// How many there are in all: "3 characters in all have no Agat code; --lossy stores
// substitutes".
std::string unstorableTotal(const TextForAgat& text);

#pragma once

#include <string>

struct Damage;
struct RunError;

// A fault met while reading or writing an image, in the words a tool shows for it: what
// the fault said of itself ("a link names track 40 sector 0, past the end of the image"),
// or else which way the transfer failed.
std::string damageText(const RunError& error);

// A finding of damage in the words every front end shows (code page 866): "the list of
// LETTER: (40,0) is off the volume", "(5,3) is used by LETTER and by POEM", "LETTER: (5,3) is
// in use but free in the map", "NOTE1: a part without its part 0 (NOTE0)", the unequal
// parts with their entries, "(1,6) is in use in the map, but nothing uses it", a loop as the
// walk says it.
std::string damageFindingText(const Damage& damage);

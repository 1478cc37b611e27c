#pragma once

#include <string>

struct OpenedVolume;

// What agat and the page say after the image's name of a volume not opened whole: "the image
// holds one volume, so it has no part 2", or how short the image or its part is ("image too
// short: 1,000 bytes, a volume needs 143,360"), also of a short volume opened for a check;
// "held by another program" when the wait was over. Empty for a volume opened whole.
std::string openingProblem(const OpenedVolume& opened);

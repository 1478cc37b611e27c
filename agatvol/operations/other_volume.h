#pragma once

#include <cstdint>
#include <optional>

#include "file_lookup.h"

class Volume;

// An image of two volumes may hold a name on the one volume and not on the other; a user
// who asked the wrong one is better told which part has it than only that it is not there.

// The other part of an image of `records` sectors opened at `part`; nothing when the image
// holds one volume.
std::optional<unsigned> otherPartOf(std::uint64_t records, unsigned part);

// Whether a problem of the lookup is that nothing had its name: no such file, or a pattern
// that matches nothing.
bool foundNothingOfAName(const Lookup& lookup);

// Marks each problem of `lookup` that found nothing of its name with `otherPart` (see
// LookupProblem::otherPart) when the same name, looked up on the image's other volume
// `other` with the same query, stands for a file there or is refused for a reason of its
// own (several files share it, say): that volume has it.
void noteOtherVolume(Lookup& lookup, Volume& other, unsigned otherPart, const NameQuery& query);

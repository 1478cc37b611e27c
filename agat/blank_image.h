#pragma once

#include <cstddef>
#include <string>

#include "geometry.h"
#include "vtoc.h"

struct ToolContext;

// The title ends at the first 0x00 after it, which a blank volume has in every byte up to
// the geometry at 0x27.
constexpr std::size_t LONGEST_TITLE = VTOC_PAIRS_PER_LIST - VTOC_TITLE - 1;

// Makes a new file at `path` holding a blank volume as the importer formats one, with the
// title (code page 866) in its table of contents. A file already there is left alone. False,
// the reason reported, when the image could not be made; nothing is left of it then.
bool makeBlankImage(ToolContext& tool, const std::string& path, const std::string& cp866Title);

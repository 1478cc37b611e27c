#pragma once

#include <cstddef>
#include <string>

#include "blank_volume.h"

struct ToolContext;

constexpr std::size_t LONGEST_TITLE = LONGEST_BLANK_TITLE;

// Makes a new file at `path` holding a blank volume as the importer formats one, with the
// title (code page 866) in its table of contents. A file already there is left alone. False,
// the reason reported, when the image could not be made; nothing is left of it then.
bool makeBlankImage(ToolContext& tool, const std::string& path, const std::string& cp866Title);

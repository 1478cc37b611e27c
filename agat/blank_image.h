#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct ToolContext;

enum class BlankImage { made, taken, failed };

// Makes a new file at `path` holding a blank volume as the importer formats one, with the
// title (Agat codes) in its table of contents, written under a temporary name beside it
// and given the path only once whole. A file already there, even one another run made a
// moment ago or while this one was written, is left alone: `taken`, reported unless
// `quietWhenTaken`. `failed`, the reason reported, when the image could not be made; nothing
// is left of it then.
BlankImage makeBlankImage(ToolContext& tool, const std::string& path,
                          std::span<const std::uint8_t> agatTitle, bool quietWhenTaken = false);

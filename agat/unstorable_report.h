#pragma once

#include <string>

struct PreparedText;
struct ToolContext;

// Says which characters of the input file at `path` the Agat has no code for: the first
// few with their lines, one diagnostic each, then how many there are in all and the
// encoding the file was read in.
void reportUnstorable(ToolContext& tool, const std::string& path, const PreparedText& text);

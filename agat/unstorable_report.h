#pragma once

#include <string>

struct TextForAgat;
struct ToolContext;

// Says which characters of the input file at `path` the Agat has no code for: the first
// few with their lines, one diagnostic each, then how many there are in all.
void reportUnstorable(ToolContext& tool, const std::string& path, const TextForAgat& text);
// The same for the characters of a volume title given as --title: a title is one line, so
// the characters are named without one, and a single one in a single diagnostic.
void reportUnstorableTitle(ToolContext& tool, const TextForAgat& title);

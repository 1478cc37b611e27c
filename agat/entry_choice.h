#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "command_line.h"
#include "file_lookup.h"
#include "volume_access.h"

class Volume;
struct ToolContext;

// --entry K chooses one of the files that share a NAME, so it goes with one NAME alone. The
// usage error of a command line that gives it with `names` NAMEs (none for get --all), or
// nothing when it is in its place or not given.
std::optional<std::string> entryOutOfPlace(const CommandLine& line, std::size_t names);

// The files the names stand for, as findNamed finds them. When the query's entry number has
// no place on this volume (the name names one file, or is a pattern), that is a usage error:
// it is written, nothing is given, and `status` is the exit status.
std::optional<std::vector<StoredFile>> findChosenFiles(
    ToolContext& tool, Volume& volume, const VolumePlace& place, std::span<const std::string> names,
    const NameQuery& query, const std::string& subject, const char* subcommand, bool& allFound,
    int& status);

// What one name stands for, as findOn finds it, with a misplaced entry number written as a
// usage error: then nothing, and `status` is the exit status.
std::optional<Lookup> lookUpChosen(ToolContext& tool, Volume& volume, const VolumePlace& place,
                                   const std::string& name, const NameQuery& query,
                                   const char* subcommand, int& status);

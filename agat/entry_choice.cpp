/*
 * Checks --entry in two stages around the name lookup: entryOutOfPlace judges the command line
 * alone, and lookUpChosen judges the number against one volume. findChosenFiles relies on the
 * first stage having passed, since it looks up only the front name when an entry is given.
 */
#include "entry_choice.h"

#include "read_words.h"
#include "tool_context.h"

std::optional<std::string> entryOutOfPlace(const CommandLine& line, std::size_t names) {
    if (!line.value("--entry") || names == 1) return std::nullopt;
    return "--entry goes with one NAME";
}

std::optional<Lookup> lookUpChosen(ToolContext& tool, Volume& volume, const VolumePlace& place,
                                   const std::string& name, const NameQuery& query,
                                   const char* subcommand, int& status) {
    Lookup lookup = findOn(tool, volume, place, name, query);
    if (!lookup.entryMisplaced) return lookup;
    // A misplaced entry must come with at least one problem, as front() needs a list that is not
    // empty.
    status = tool.usageError(tool.terminal.toHost(lookupProblemText(lookup.problems.front())),
                             subcommand);
    return std::nullopt;
}

std::optional<std::vector<StoredFile>> findChosenFiles(
    ToolContext& tool, Volume& volume, const VolumePlace& place, std::span<const std::string> names,
    const NameQuery& query, const std::string& subject, const char* subcommand, bool& allFound,
    int& status) {
    if (!query.entry) return findNamed(tool, volume, place, names, query, subject, allFound);
    // The command line has given --entry with one name alone.
    const auto lookup = lookUpChosen(tool, volume, place, names.front(), query, subcommand, status);
    if (!lookup) return std::nullopt;
    // reportProblems stands first so that it runs even when allFound is already false.
    allFound = reportProblems(tool, subject, *lookup) && allFound;
    return lookup->files;
}

#include "change_operations.h"
#include "entry_choice.h"
#include "help_texts.h"
#include "tool_context.h"

namespace {

// Sets or clears the lock mark of the files the names stand for, patterns as rm takes them;
// nothing is changed when a name is not there.
int setLocks(ToolContext& tool, const std::vector<std::string>& arguments, bool locked) {
    const char* subcommand = locked ? "lock" : "unlock";
    int status;
    const auto line =
        parseSubcommand(tool, arguments, locked ? LOCK_OPTIONS : UNLOCK_OPTIONS,
                        FileOperands::image, locked ? LOCK_HELP : UNLOCK_HELP, subcommand, status);
    if (!line) return status;
    if (line->operands.size() < 2) {
        return tool.usageError(std::string(subcommand) + " needs an image and a name", subcommand);
    }
    if (const auto misplaced = entryOutOfPlace(*line, line->operands.size() - 1)) {
        return tool.usageError(*misplaced, subcommand);
    }
    const std::string& path = line->operands.front();
    return changeVolume(tool, path, partOf(*line), [&](VolumeChange& change) {
        Volume& volume = change.volume();
        bool allFound = true;
        int usage = EXIT_DONE;
        const auto files = findChosenFiles(tool, volume, {path, partOf(*line)},
                                           std::span(line->operands).subspan(1),
                                           queryOf(*line, true), path, subcommand, allFound, usage);
        if (!files) return usage;
        if (!allFound) return EXIT_REFUSED;
        setLocks(change, *files, locked);
        return EXIT_DONE;
    });
}

}  // namespace

int lockFiles(ToolContext& tool, const std::vector<std::string>& arguments) {
    return setLocks(tool, arguments, true);
}

int unlockFiles(ToolContext& tool, const std::vector<std::string>& arguments) {
    return setLocks(tool, arguments, false);
}

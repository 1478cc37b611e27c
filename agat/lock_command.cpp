#include "entry_choice.h"
#include "help_texts.h"
#include "run_error.h"
#include "tool_context.h"

namespace {

// Sets or clears the lock mark of the files the names stand for; nothing is changed when a
// name is not there.
int setLocks(ToolContext& tool, const std::vector<std::string>& arguments, bool locked) {
    const char* subcommand = locked ? "lock" : "unlock";
    int status;
    const auto line =
        parseSubcommand(tool, arguments, {{"--part", "--type", "--entry"}, {}}, FileOperands::image,
                        locked ? LOCK_HELP : UNLOCK_HELP, subcommand, status);
    if (!line) return status;
    if (line->operands.size() < 2) {
        return tool.usageError(std::string(subcommand) + " needs an image and a name", subcommand);
    }
    if (const auto misplaced = entryOutOfPlace(*line, line->operands.size() - 1)) {
        return tool.usageError(*misplaced, subcommand);
    }
    const std::string& path = line->operands.front();
    try {
        auto volume = openVolumeForWriting(tool, path, partOf(*line));
        if (!volume) return EXIT_REFUSED;
        NameQuery query = queryOf(*line, true);
        query.patterns = false;
        bool allFound = true;
        const auto files = findChosenFiles(tool, *volume, std::span(line->operands).subspan(1),
                                           query, path, subcommand, allFound, status);
        if (!files) return status;
        if (!allFound) return EXIT_REFUSED;
        volume->setLocked(*files, locked);
        tool.finishWriting(*volume, path);
        return EXIT_DONE;
    } catch (const RunError& error) {
        tool.diagnose(path, damageText(error));
        return EXIT_REFUSED;
    }
}

}  // namespace

int lockFiles(ToolContext& tool, const std::vector<std::string>& arguments) {
    return setLocks(tool, arguments, true);
}

int unlockFiles(ToolContext& tool, const std::vector<std::string>& arguments) {
    return setLocks(tool, arguments, false);
}

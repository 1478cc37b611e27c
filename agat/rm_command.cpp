#include "change_operations.h"
#include "entry_choice.h"
#include "help_texts.h"
#include "refusal_words.h"
#include "streams.h"
#include "tool_context.h"

int removeFiles(ToolContext& tool, const std::vector<std::string>& arguments) {
    int status;
    const auto line =
        parseSubcommand(tool, arguments, RM_OPTIONS, FileOperands::image, RM_HELP, "rm", status);
    if (!line) return status;
    if (line->operands.size() < 2) return tool.usageError("rm needs an image and a name", "rm");
    if (const auto misplaced = entryOutOfPlace(*line, line->operands.size() - 1)) {
        return tool.usageError(*misplaced, "rm");
    }
    const std::string& path = line->operands.front();
    return changeVolume(tool, path, partOf(*line), [&](VolumeChange& change) {
        Volume& volume = change.volume();
        bool allFound = true;
        int usage = EXIT_DONE;
        const auto files = findChosenFiles(tool, volume, {path, partOf(*line)},
                                           std::span(line->operands).subspan(1),
                                           queryOf(*line, true), path, "rm", allFound, usage);
        if (!files) return usage;
        // Nothing is deleted when a name is not there: a script's typo leaves the image whole.
        if (!allFound) return EXIT_REFUSED;
        const RemovalResult removal = removeFiles(change, *files, line->has("--force"));
        for (const std::string& name : removal.locked) {
            tool.diagnose(path, lockedAgainstRemoval(tool.terminal.toHost(name)));
        }
        return removal.locked.empty() ? EXIT_DONE : EXIT_REFUSED;
    });
}

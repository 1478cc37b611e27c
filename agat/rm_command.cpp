/*
 * Runs the rm subcommand: runSubcommand checks the command line, changeChosenFiles looks the names
 * up, and the files found go to a single VolumeChange::remove.
 */
#include "help_texts.h"
#include "refusal_words.h"
#include "subcommand_frame.h"
#include "tool_context.h"
#include "volume_change.h"

int removeFiles(ToolContext& tool, const std::vector<std::string>& arguments) {
    const Subcommand rm{RM_OPTIONS,
                        FileOperands::image,
                        RM_HELP,
                        {2, std::nullopt, "rm needs an image and a name", true}};
    return runSubcommand(tool, arguments, rm, [&](const CommandLine& line) {
        return changeChosenFiles(tool, line, rm, [&](VolumeChange& change, const auto& files) {
            const RemovalResult removal = change.remove(files, line.has("--force"));
            // Each locked file gets its own diagnostic against the image, and one is enough to
            // make the exit status EXIT_REFUSED.
            for (const std::string& name : removal.locked) {
                tool.diagnose(line.operands.front(),
                              lockedAgainstRemoval(tool.terminal.toHost(name)));
            }
            return removal.locked.empty() ? EXIT_DONE : EXIT_REFUSED;
        });
    });
}

#include "help_texts.h"
#include "subcommand_frame.h"
#include "tool_context.h"
#include "volume_change.h"

namespace {

// Sets or clears the lock mark of the files the names stand for, patterns as rm takes them;
// nothing is changed when a name is not there.
int setLocks(ToolContext& tool, const std::vector<std::string>& arguments, bool locked) {
    const Subcommand lock{
        locked ? LOCK_OPTIONS : UNLOCK_OPTIONS,
        FileOperands::image,
        locked ? LOCK_HELP : UNLOCK_HELP,
        {2, std::nullopt,
         locked ? "lock needs an image and a name" : "unlock needs an image and a name", true}};
    return runSubcommand(tool, arguments, lock, [&](const CommandLine& line) {
        return changeChosenFiles(tool, line, lock, [&](VolumeChange& change, const auto& files) {
            change.setLocked(files, locked);
            return EXIT_DONE;
        });
    });
}

}  // namespace

int lockFiles(ToolContext& tool, const std::vector<std::string>& arguments) {
    return setLocks(tool, arguments, true);
}

int unlockFiles(ToolContext& tool, const std::vector<std::string>& arguments) {
    return setLocks(tool, arguments, false);
}

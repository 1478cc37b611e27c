#include "entry_choice.h"
#include "help_texts.h"
#include "refusal_words.h"
#include "subcommand_frame.h"
#include "tool_context.h"
#include "volume_change.h"

namespace {

// Renames the one file OLD names, or the one file a pattern OLD matches; the exit status, the
// reason reported when it cannot be. A pattern that matches several files renames none, as
// they cannot all take the one NEW.
int rename(ToolContext& tool, const CommandLine& line, VolumeChange& change) {
    Volume& volume = change.volume();
    const std::string& path = line.operands[0];
    int status;
    const auto lookup = lookUpChosen(tool, volume, {path, partOf(line)}, line.operands[1],
                                     queryOf(line, true), "mv", status);
    if (!lookup) return status;
    if (!reportProblems(tool, path, *lookup)) return EXIT_REFUSED;
    if (lookup->files.size() > 1) {
        tool.diagnose(path, patternMatchesSeveral(line.operands[1], lookup->files.size()));
        return EXIT_REFUSED;
    }
    const RenameResult renamed =
        change.rename(lookup->files.front(), tool.terminal, line.operands[2]);
    const std::string refusal = renameRefusal(renamed, line.operands[1], line.operands[2]);
    if (refusal.empty()) return EXIT_DONE;
    tool.diagnose(path, refusal);
    return EXIT_REFUSED;
}

}  // namespace

int renameFile(ToolContext& tool, const std::vector<std::string>& arguments) {
    const Subcommand mv{
        MV_OPTIONS, FileOperands::image, MV_HELP, {3, 3, "mv needs an image, OLD and NEW"}};
    return runSubcommand(tool, arguments, mv, [&](const CommandLine& line) {
        const std::string& path = line.operands.front();
        return changeVolume(tool, path, partOf(line),
                            [&](VolumeChange& change) { return rename(tool, line, change); });
    });
}

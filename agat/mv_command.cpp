#include "change_operations.h"
#include "entry_choice.h"
#include "help_texts.h"
#include "refusal_words.h"
#include "tool_context.h"

namespace {

// Renames the one file OLD names; the exit status, the reason reported when it cannot be.
int rename(ToolContext& tool, const CommandLine& line, Volume& volume) {
    const std::string& path = line.operands[0];
    NameQuery query = queryOf(line, true);
    query.patterns = false;
    int status;
    const auto lookup = lookUpChosen(tool, volume, line.operands[1], query, "mv", status);
    if (!lookup) return status;
    if (!reportProblems(tool, path, *lookup)) return EXIT_REFUSED;
    const RenameResult renamed =
        renameFile(volume, lookup->files.front(), tool.terminal, line.operands[2]);
    const std::string refusal = renameRefusal(renamed, line.operands[1], line.operands[2]);
    if (refusal.empty()) return EXIT_DONE;
    tool.diagnose(path, refusal);
    return EXIT_REFUSED;
}

}  // namespace

int renameFile(ToolContext& tool, const std::vector<std::string>& arguments) {
    int status;
    const auto line =
        parseSubcommand(tool, arguments, MV_OPTIONS, FileOperands::image, MV_HELP, "mv", status);
    if (!line) return status;
    if (line->operands.size() != 3) return tool.usageError("mv needs an image, OLD and NEW", "mv");
    const std::string& path = line->operands.front();
    return changeVolume(tool, path, partOf(*line),
                        [&](Volume& volume) { return rename(tool, *line, volume); });
}

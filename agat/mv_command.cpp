#include "entry_choice.h"
#include "help_texts.h"
#include "refusal_words.h"
#include "storable_name.h"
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
    const StoredFile& file = lookup->files.front();
    std::string problem;
    const auto name =
        storableName(tool.terminal, line.operands[2],
                     file.split ? LONGEST_PART_NAME : FILE_NAME_LENGTH, "NEW", problem);
    if (!name) {
        tool.diagnose(path, problem);
        return EXIT_REFUSED;
    }
    const std::string refusal =
        renameRefusal(volume.rename(file, *name), line.operands[1], line.operands[2]);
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

/*
 * Carries a subcommand from its raw arguments to its operation. runSubcommand has subcommandLine
 * parse and check, then calls the operation only if a line came back; otherwise the status set on
 * the way is the result. changeChosenFiles is for operations that change files named after the
 * image, and looks all the names up before it lets the change begin.
 */
#include "subcommand_frame.h"

#include <span>

#include "entry_choice.h"
#include "tool_context.h"
#include "volume_access.h"

std::optional<CommandLine> subcommandLine(ToolContext& tool,
                                          const std::vector<std::string>& arguments,
                                          const Subcommand& subcommand, int& status) {
    const std::string name(subcommand.options.subcommand);
    auto line = parseSubcommand(tool, arguments, subcommand.options, subcommand.files,
                                subcommand.help, name.c_str(), status);
    if (!line) return std::nullopt;
    const SubcommandOperands& operands = subcommand.operands;
    const std::size_t given = line->operands.size();
    // Operands are counted after parsing has expanded file patterns. An empty `most` sets no upper
    // bound: rm asks for 2 or more.
    if (given < operands.fewest || (operands.most && given > *operands.most)) {
        status = tool.usageError(operands.wrongCount, name.c_str());
        return std::nullopt;
    }
    if (operands.namesAfterImage) {
        // given - 1 is the number of names after the image, so a subcommand with namesAfterImage
        // must require at least one operand.
        if (const auto misplaced = entryOutOfPlace(*line, given - 1)) {
            status = tool.usageError(*misplaced, name.c_str());
            return std::nullopt;
        }
    }
    return line;
}

int runSubcommand(ToolContext& tool, const std::vector<std::string>& arguments,
                  const Subcommand& subcommand,
                  const std::function<int(const CommandLine& line)>& operation) {
    // Left unset because parseSubcommand assigns it before anything else.
    int status;
    const auto line = subcommandLine(tool, arguments, subcommand, status);
    return line ? operation(*line) : status;
}

int changeChosenFiles(
    ToolContext& tool, const CommandLine& line, const Subcommand& subcommand,
    const std::function<int(VolumeChange& change, const std::vector<StoredFile>& files)>& change) {
    const std::string& path = line.operands.front();
    const std::string name(subcommand.options.subcommand);
    return changeVolume(tool, path, partOf(line), [&](VolumeChange& writable) {
        bool allFound = true;
        int usage = EXIT_DONE;
        const auto files = findChosenFiles(tool, writable.volume(), {path, partOf(line)},
                                           std::span(line.operands).subspan(1), queryOf(line, true),
                                           path, name.c_str(), allFound, usage);
        // No list means a usage error, whose status is in `usage`; this must be tested before
        // *files is used.
        if (!files) return usage;
        // Nothing is changed when a name is not there: a script's typo leaves the image whole.
        if (!allFound) return EXIT_REFUSED;
        return change(writable, *files);
    });
}

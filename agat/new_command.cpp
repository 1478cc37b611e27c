#include <optional>
#include <string>

#include "blank_image.h"
#include "command_line.h"
#include "help_texts.h"
#include "tool_context.h"
#include "volume_title.h"

namespace {

// The title as typed, in the terminal's encoding; nothing, its problems reported, when it
// cannot be the title.
std::optional<std::string> agatTitle(ToolContext& tool, const std::string& typed, bool lossy) {
    const TextEncoding encoding = tool.terminal.isUtf8() ? TextEncoding::utf8 : TextEncoding::cp866;
    std::vector<std::string> problems;
    auto title = volumeTitle(typed, encoding, lossy, tool.terminal.isUtf8(), problems);
    for (const std::string& problem : problems) tool.diagnose("--title", problem);
    return title;
}

}  // namespace

int newImage(ToolContext& tool, const std::vector<std::string>& arguments) {
    int status;
    const auto line =
        parseSubcommand(tool, arguments, NEW_OPTIONS, FileOperands::image, NEW_HELP, "new", status);
    if (!line) return status;
    if (line->operands.size() != 1) return tool.usageError("new needs one image", "new");
    const auto title = agatTitle(tool, line->value("--title").value_or(""), line->has("--lossy"));
    if (!title) return EXIT_REFUSED;
    if (title->size() > LONGEST_TITLE) {
        return tool.usageError(titleTooLong(), "new");
    }
    return makeBlankImage(tool, line->operands.front(), *title) == BlankImage::made ? EXIT_DONE
                                                                                    : EXIT_REFUSED;
}

#include "blank_image.h"
#include "command_line.h"
#include "help_texts.h"
#include "tool_context.h"

int newImage(ToolContext& tool, const std::vector<std::string>& arguments) {
    int status;
    const auto line = parseSubcommand(tool, arguments, {{"--title"}, {}}, NEW_HELP, "new", status);
    if (!line) return status;
    if (line->operands.size() != 1) return tool.usageError("new needs one image", "new");
    const std::string title = tool.terminal.fromHost(line->value("--title").value_or(""));
    if (title.size() > LONGEST_TITLE) {
        return tool.usageError(
            "--title holds at most " + std::to_string(LONGEST_TITLE) + " characters", "new");
    }
    return makeBlankImage(tool, line->operands.front(), title) ? EXIT_DONE : EXIT_REFUSED;
}

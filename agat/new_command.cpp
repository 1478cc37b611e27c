#include <algorithm>
#include <optional>
#include <string>

#include "blank_image.h"
#include "command_line.h"
#include "help_texts.h"
#include "text_for_agat.h"
#include "tool_context.h"
#include "unstorable_report.h"

namespace {

// The title as typed, in the terminal's encoding, held to the rule of put: a character the
// Agat has no code for refuses it unless `lossy`. A title is one line: the catalog ends it
// at CR, so neither line end can be in one.
std::optional<std::string> agatTitle(ToolContext& tool, const std::string& typed, bool lossy) {
    const auto bytes = reinterpret_cast<const std::uint8_t*>(typed.data());
    const TextEncoding encoding = tool.terminal.isUtf8() ? TextEncoding::utf8 : TextEncoding::cp866;
    const TextForAgat title = textForAgat({bytes, typed.size()}, encoding, lossy);
    if (title.unstorableCount != 0 && !lossy) {
        reportUnstorableTitle(tool, title);
        return std::nullopt;
    }
    const auto lineEnd = std::find_if(title.cp866.begin(), title.cp866.end(),
                                      [](std::uint8_t c) { return c == '\n' || c == '\r'; });
    if (lineEnd != title.cp866.end()) {
        tool.diagnose("--title", std::string("a line end (") +
                                     (*lineEnd == '\n' ? "U+000A" : "U+000D") +
                                     ") cannot be in a title");
        return std::nullopt;
    }
    return std::string(title.cp866.begin(), title.cp866.end());
}

}  // namespace

int newImage(ToolContext& tool, const std::vector<std::string>& arguments) {
    int status;
    const auto line = parseSubcommand(tool, arguments, {{"--title"}, {"--lossy"}},
                                      FileOperands::image, NEW_HELP, "new", status);
    if (!line) return status;
    if (line->operands.size() != 1) return tool.usageError("new needs one image", "new");
    const auto title = agatTitle(tool, line->value("--title").value_or(""), line->has("--lossy"));
    if (!title) return EXIT_REFUSED;
    if (title->size() > LONGEST_TITLE) {
        return tool.usageError(
            "--title holds at most " + std::to_string(LONGEST_TITLE) + " characters", "new");
    }
    return makeBlankImage(tool, line->operands.front(), *title) == BlankImage::made ? EXIT_DONE
                                                                                    : EXIT_REFUSED;
}

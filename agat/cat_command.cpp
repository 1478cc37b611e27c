#include <optional>

#include "catalog.h"
#include "charset.h"
#include "command_line.h"
#include "help_texts.h"
#include "host_files.h"
#include "name_match.h"
#include "output_text.h"
#include "read_volume.h"
#include "run_error.h"
#include "streams.h"
#include "text_file.h"
#include "tool_context.h"

int catText(ToolContext& tool, const std::vector<std::string>& arguments) {
    if (asksForHelp(arguments)) {
        tool.streams.out(CAT_HELP);
        return EXIT_DONE;
    }
    std::string problem;
    const auto line = parseCommandLine(arguments, {{"--part", "--encoding"}, {"--crlf"}}, problem);
    if (!line) return tool.usageError(problem, "cat");
    const auto part = partOf(*line);
    if (!part) return tool.usageError("--part takes 1 or 2", "cat");
    if (line->operands.size() != 2) return tool.usageError("cat needs an image and a name", "cat");
    const std::string encodingName = line->value("--encoding").value_or("utf-8");
    if (encodingName != "utf-8" && encodingName != "cp866") {
        return tool.usageError("--encoding takes utf-8 or cp866", "cat");
    }
    const TextEncoding encoding =
        encodingName == "cp866" ? TextEncoding::cp866 : TextEncoding::utf8;
    const std::string& path = line->operands[0];
    try {
        std::string why;
        auto volume = openVolumeForReading(tool.files, path, *part, why);
        if (!volume) {
            tool.diagnose(path, why);
            return EXIT_REFUSED;
        }
        const std::vector<ListedEntry> entries = catalogEntries(volume->image, volume->vtoc);
        const NameMatch match = matchName(entries, tool.terminal.fromHost(line->operands[1]));
        if (match.entries.empty()) {
            tool.diagnose(path, tool.terminal.toHost(match.problem));
            return EXIT_REFUSED;
        }
        std::string text;
        for (const ListedEntry* entry : match.entries) {
            text += readTextFile(volume->image, entry->tsList);
        }
        tool.streams.out(outputText(text, encoding, line->has("--crlf")));
        return EXIT_DONE;
    } catch (const RunError& error) {
        tool.diagnose(path, damageText(error));
        return EXIT_REFUSED;
    }
}

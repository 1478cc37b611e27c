#include "catalog.h"
#include "help_texts.h"
#include "name_match.h"
#include "streams.h"
#include "text_decoding.h"
#include "text_file.h"
#include "tool_context.h"

int catText(ToolContext& tool, const std::vector<std::string>& arguments) {
    int status;
    const auto line = parseSubcommand(tool, arguments, {{"--part", "--encoding"}, {"--crlf"}},
                                      CAT_HELP, "cat", status);
    if (!line) return status;
    if (line->operands.size() != 2) return tool.usageError("cat needs an image and a name", "cat");
    const std::string name = tool.terminal.fromHost(line->operands[1]);
    return forEachVolume(
        tool, {line->operands[0]}, partOf(*line),
        [&](const std::string& image, ImageVolume& volume) {
            const std::vector<ListedEntry> entries = catalogEntries(volume.image, volume.vtoc);
            const NameMatch match = matchName(entries, name);
            if (match.entries.empty()) {
                tool.diagnose(image, tool.terminal.toHost(match.problem));
                return false;
            }
            std::string text;
            for (const ListedEntry* entry : match.entries) {
                forEachTextPiece(volume.image, entry->tsList, [&](auto piece) {
                    appendOutputText(piece, encodingOf(*line), line->has("--crlf"), text);
                });
            }
            tool.streams.out(text);
            return true;
        });
}

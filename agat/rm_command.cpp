#include <algorithm>

#include "catalog.h"
#include "file_removal.h"
#include "help_texts.h"
#include "host_files.h"
#include "name_match.h"
#include "read_volume.h"
#include "run_error.h"
#include "streams.h"
#include "tool_context.h"

int removeFiles(ToolContext& tool, const std::vector<std::string>& arguments) {
    int status;
    const auto line = parseSubcommand(tool, arguments, {{"--part"}, {}}, RM_HELP, "rm", status);
    if (!line) return status;
    if (line->operands.size() < 2) return tool.usageError("rm needs an image and a name", "rm");
    const std::string& path = line->operands.front();
    try {
        std::string why;
        auto volume = openVolumeForWriting(tool.files, path, partOf(*line), why);
        if (!volume) {
            tool.diagnose(path, why);
            return EXIT_REFUSED;
        }
        auto& [image, vtoc] = *volume;
        const std::vector<ListedEntry> catalog = catalogEntries(image, vtoc);
        std::vector<const ListedEntry*> removed;
        for (auto name = line->operands.begin() + 1; name != line->operands.end(); ++name) {
            const NameMatch match = matchName(catalog, tool.terminal.fromHost(*name));
            if (match.entries.empty()) {
                tool.diagnose(path, tool.terminal.toHost(match.problem));
                status = EXIT_REFUSED;
            }
            for (const ListedEntry* entry : match.entries) {
                if (std::find(removed.begin(), removed.end(), entry) == removed.end()) {
                    removed.push_back(entry);
                }
            }
        }
        // Nothing is deleted when a name is not there: a script's typo leaves the image whole.
        if (status != EXIT_DONE || removed.empty()) return status;
        removeEntries(image, vtoc, catalog, removed);
    } catch (const RunError& error) {
        tool.diagnose(path, damageText(error));
        return EXIT_REFUSED;
    }
    return EXIT_DONE;
}

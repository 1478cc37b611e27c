#include <optional>

#include "catalog.h"
#include "charset.h"
#include "command_line.h"
#include "help_texts.h"
#include "host_files.h"
#include "json_text.h"
#include "name_match.h"
#include "output_text.h"
#include "read_volume.h"
#include "run_error.h"
#include "streams.h"
#include "text_file.h"
#include "tool_context.h"

int listImages(ToolContext& tool, const std::vector<std::string>& arguments) {
    if (asksForHelp(arguments)) {
        tool.streams.out(LS_HELP);
        return EXIT_DONE;
    }
    std::string problem;
    const auto line = parseCommandLine(arguments, {{"--part"}, {"--json"}}, problem);
    if (!line) return tool.usageError(problem, "ls");
    const auto part = partOf(*line);
    if (!part) return tool.usageError("--part takes 1 or 2", "ls");
    if (line->operands.empty()) return tool.usageError("ls needs an image", "ls");
    const bool json = line->has("--json");
    const bool several = line->operands.size() > 1;
    int status = EXIT_DONE;
    for (const std::string& path : line->operands) {
        std::string why;
        try {
            auto volume = openVolumeForReading(tool.files, path, *part, why);
            if (!volume) {
                tool.diagnose(path, why);
                status = EXIT_REFUSED;
                continue;
            }
            const std::vector<ListedEntry> entries = catalogEntries(volume->image, volume->vtoc);
            const std::string title = agatToCp866(volume->vtoc.title());
            const unsigned free = volume->vtoc.countFreeSectors();
            std::string listing;
            if (json) {
                listing = jsonListing(path, *part, title, free, entries);
            } else {
                if (several) listing += path + ":\n";
                listing += "title: " + shownName(tool.terminal, title) + "\n";
                for (const ListedEntry& entry : entries) {
                    const FileTypeCode type = entry.type & ~FILE_TYPE_LOCKED;
                    std::string count = std::to_string(entry.sectorCount);
                    count.insert(0, count.size() < 5 ? 5 - count.size() : 0, ' ');
                    listing += std::string(1, fileTypeLetter(type)) +
                               (entry.type & FILE_TYPE_LOCKED ? "*" : " ") + count + "  " +
                               shownName(tool.terminal, agatToCp866(entry.name)) + "\n";
                }
                listing += "free: " + std::to_string(free) + "\n";
                if (several && &path != &line->operands.back()) listing += "\n";
            }
            tool.streams.out(listing);
        } catch (const RunError& error) {
            tool.diagnose(path, damageText(error));
            status = EXIT_REFUSED;
        }
    }
    return status;
}

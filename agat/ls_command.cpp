#include "catalog.h"
#include "help_texts.h"
#include "json_text.h"
#include "output_text.h"
#include "streams.h"
#include "text_decoding.h"
#include "tool_context.h"

namespace {

std::string textListing(ToolContext& tool, const std::string& title,
                        const std::vector<ListedEntry>& entries, unsigned free) {
    std::string listing = "title: " + shownName(tool.terminal, title) + "\n";
    for (const ListedEntry& entry : entries) {
        const FileTypeCode type = entry.type & ~FILE_TYPE_LOCKED;
        std::string count = std::to_string(entry.sectorCount);
        count.insert(0, count.size() < 5 ? 5 - count.size() : 0, ' ');
        listing += std::string(1, fileTypeLetter(type)) +
                   (entry.type & FILE_TYPE_LOCKED ? "*" : " ") + count + "  " +
                   shownName(tool.terminal, agatToCp866(entry.name)) + "\n";
    }
    return listing + "free: " + std::to_string(free) + "\n";
}

}  // namespace

int listImages(ToolContext& tool, const std::vector<std::string>& arguments) {
    int status;
    const auto line =
        parseSubcommand(tool, arguments, {{"--part"}, {"--json"}}, LS_HELP, "ls", status);
    if (!line) return status;
    if (line->operands.empty()) return tool.usageError("ls needs an image", "ls");
    const bool json = line->has("--json");
    const std::vector<std::string>& images = line->operands;
    return forEachVolume(
        tool, images, partOf(*line), [&](const std::string& image, ImageVolume& volume) {
            const std::vector<ListedEntry> entries = catalogEntries(volume.image, volume.vtoc);
            const std::string title = agatToCp866(volume.vtoc.title());
            const unsigned free = volume.vtoc.countFreeSectors();
            if (json) {
                tool.streams.out(jsonListing(image, partOf(*line), title, free, entries));
                return true;
            }
            const bool several = images.size() > 1;
            // Several listings are headed by their image and kept apart by an empty line.
            std::string listing = several ? image + ":\n" : "";
            listing += textListing(tool, title, entries, free);
            if (several && &image != &images.back()) listing += "\n";
            tool.streams.out(listing);
            return true;
        });
}

#include "catalog.h"
#include "help_texts.h"
#include "json_text.h"
#include "shown_name.h"
#include "streams.h"
#include "text_decoding.h"
#include "tool_context.h"
#include "typable_names.h"

namespace {

std::string rightAligned(std::uint64_t number, std::size_t width) {
    std::string digits = std::to_string(number);
    digits.insert(0, digits.size() < width ? width - digits.size() : 0, ' ');
    return digits;
}

// The length in bytes of each entry, when asked for; nothing otherwise.
std::vector<std::uint64_t> lengthsOf(Volume& volume, const std::vector<ListedEntry>& entries,
                                     bool wanted) {
    std::vector<std::uint64_t> lengths;
    if (!wanted) return lengths;
    for (const ListedEntry& entry : entries) lengths.push_back(volume.storedLength(entry));
    return lengths;
}

std::string textListing(ToolContext& tool, const std::string& title,
                        const std::vector<ListedEntry>& entries,
                        const std::vector<std::uint64_t>& lengths, unsigned free) {
    std::string listing = "title: " + shownName(tool.terminal, title) + "\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ListedEntry& entry = entries[i];
        const FileTypeCode type = typeWithoutLock(entry.type);
        listing += std::string(1, fileTypeLetter(type)) + (isLocked(entry) ? "*" : " ") +
                   rightAligned(entry.sectorCount, 5) +
                   (lengths.empty() ? "" : rightAligned(lengths[i], 8)) + "  " +
                   shownName(tool.terminal, agatToCp866(entry.name)) + "\n";
    }
    return listing + "free: " + std::to_string(free) + "\n";
}

}  // namespace

int listImages(ToolContext& tool, const std::vector<std::string>& arguments) {
    int status;
    const auto line =
        parseSubcommand(tool, arguments, LS_OPTIONS, FileOperands::all, LS_HELP, "ls", status);
    if (!line) return status;
    if (line->operands.empty()) return tool.usageError("ls needs an image", "ls");
    const bool json = line->has("--json");
    const bool names = line->has("--names");
    if (names && (json || line->has("-l"))) {
        return tool.usageError("--names lists the names alone, without --json or -l", "ls");
    }
    const std::vector<std::string>& images = line->operands;
    bool first = true;
    return forEachVolume(tool, images, *line, true, [&](const VolumeAt& at, Volume& volume) {
        const std::vector<ListedEntry> entries = volume.entries();
        // For the shell's completion: names alone, with no heading even for two volumes.
        if (names) {
            tool.streams.out(typableNames(tool.terminal, entries));
            return true;
        }
        const std::vector<std::uint64_t> lengths = lengthsOf(volume, entries, line->has("-l"));
        const std::string title = agatToCp866(volume.vtoc().title());
        const unsigned free = volume.allocatableSectors();
        if (json) {
            tool.streams.out(jsonListing(at.image, at.part, title, free, entries, lengths));
            return true;
        }
        // Listings are headed by their image (and part) when there are several, and kept
        // apart by an empty line.
        const bool headed = images.size() > 1 || at.oneOfTwo;
        std::string listing = headed ? (first ? "" : "\n") + at.subject() + ":\n" : "";
        first = false;
        listing += textListing(tool, title, entries, lengths, free);
        tool.streams.out(listing);
        return true;
    });
}

#include "catalog.h"
#include "help_texts.h"
#include "host_file_names.h"
#include "json_text.h"
#include "read_operations.h"
#include "streams.h"
#include "subcommand_frame.h"
#include "text_decoding.h"
#include "tool_context.h"
#include "typable_names.h"
#include "volume_access.h"
#include "volume_words.h"

namespace {

// Pads with blanks on the left: 42 in width 5 gets three. A number wider than the column is kept
// whole, and the comparison keeps the unsigned subtraction from wrapping.
std::string rightAligned(std::uint64_t number, std::size_t width) {
    std::string digits = std::to_string(number);
    digits.insert(0, digits.size() < width ? width - digits.size() : 0, ' ');
    return digits;
}

using Lengths = std::vector<std::optional<std::uint64_t>>;

// The length in bytes of each entry, when asked for; nothing otherwise. An entry whose
// sectors cannot all be read has no length, and the fault is said against it, so that one
// damaged entry hides no other; `allRead` is cleared then.
Lengths lengthsOf(ToolContext& tool, const VolumeAt& at, Volume& volume,
                  const std::vector<ListedEntry>& entries, bool wanted, bool& allRead) {
    Lengths lengths;
    if (!wanted) return lengths;
    for (const ListedEntry& entry : entries) {
        try {
            lengths.push_back(volume.storedLength(entry));
        } catch (const RunError& fault) {
            lengths.push_back(std::nullopt);
            tool.diagnose(at.subject(), shownName(tool.terminal, agatToCp866(entry.name)) + ": " +
                                            damageText(fault));
            allRead = false;
        }
    }
    return lengths;
}

using Headers = std::vector<std::optional<BinaryHeader>>;

// Each B entry's load address and length, when asked for; an entry that cannot be read, or
// of another type, has none (its fault is said with its length).
Headers headersOf(Volume& volume, const std::vector<ListedEntry>& entries, bool wanted) {
    Headers headers;
    if (!wanted) return headers;
    for (const ListedEntry& entry : entries) {
        try {
            headers.push_back(binaryHeaderOf(volume, entry));
        } catch (const RunError&) {
            headers.push_back(std::nullopt);
        }
    }
    return headers;
}

std::string hex4(std::uint16_t number) {
    static const char* const DIGITS = "0123456789ABCDEF";
    std::string text = "$";
    for (int shift = 12; shift >= 0; shift -= 4) text += DIGITS[(number >> shift) & 0xF];
    return text;
}

// "  A$0800 L$0200", as the Agat's DOS names a binary's load address and length.
std::string headerText(const std::optional<BinaryHeader>& header) {
    if (!header) return "";
    return "  A" + hex4(header->address) + " L" + hex4(header->length);
}

std::string lengthText(const std::optional<std::uint64_t>& length) {
    return length ? rightAligned(*length, 8) : "       ?";
}

std::string textListing(ToolContext& tool, const std::string& title,
                        const std::vector<ListedEntry>& entries, const Lengths& lengths,
                        const Headers& headers, unsigned free) {
    std::string listing = "title: " + shownName(tool.terminal, title) + "\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ListedEntry& entry = entries[i];
        const FileTypeCode type = typeWithoutLock(entry.type);
        listing += std::string(1, fileTypeLetter(type)) + (isLocked(entry) ? "*" : " ") +
                   rightAligned(entry.sectorCount, 5) +
                   (lengths.empty() ? "" : lengthText(lengths[i])) + "  " +
                   shownName(tool.terminal, agatToCp866(entry.name)) +
                   (headers.empty() ? "" : headerText(headers[i])) + "\n";
    }
    return listing + "free: " + std::to_string(free) + "\n";
}

}  // namespace

int listImages(ToolContext& tool, const std::vector<std::string>& arguments) {
    const Subcommand ls{
        LS_OPTIONS, FileOperands::all, LS_HELP, {1, std::nullopt, "ls needs an image"}};
    return runSubcommand(tool, arguments, ls, [&](const CommandLine& line) {
        const bool json = line.has("--json");
        const bool names = line.has("--names");
        if (names && (json || line.has("-l"))) {
            return tool.usageError("--names lists the names alone, without --json or -l", "ls");
        }
        const std::vector<std::string>& images = line.operands;
        bool first = true;
        return forEachVolume(tool, images, line, true, [&](const VolumeAt& at, Volume& volume) {
            const std::vector<ListedEntry>& entries = volume.entries();
            // For the shell's completion: names alone, with no heading even for two volumes.
            if (names) {
                tool.streams.out(typableNames(tool.terminal, entries));
                return noCatalogBreak(tool, at, volume);
            }
            bool allRead = true;
            const Lengths lengths = lengthsOf(tool, at, volume, entries, line.has("-l"), allRead);
            const Headers headers = headersOf(volume, entries, json || line.has("-l"));
            const std::string title = agatToCp866(volume.vtoc().title());
            const unsigned free = volume.allocatableSectors();
            if (json) {
                tool.streams.out(
                    jsonListing(at.image, at.part, title, free, entries, lengths, headers));
                return noCatalogBreak(tool, at, volume) && allRead;
            }
            // Listings are headed by their image (and part) when there are several, and kept
            // apart by an empty line.
            const bool headed = images.size() > 1 || at.oneOfTwo;
            std::string listing = headed ? (first ? "" : "\n") + at.subject() + ":\n" : "";
            first = false;
            listing += textListing(tool, title, entries, lengths, headers, free);
            tool.streams.out(listing);
            return noCatalogBreak(tool, at, volume) && allRead;
        });
    });
}

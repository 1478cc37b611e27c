#include "agat_tool.h"

#include <algorithm>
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

namespace {

std::string agatToCp866(std::span<const std::uint8_t> codes) {
    std::string text;
    for (std::uint8_t code : codes) text += char(agatToPcChar(code));
    return text;
}

bool asksForHelp(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") return false;
        if (argument == "--help" || argument == "-h") return true;
    }
    return false;
}

std::optional<unsigned> partOf(const CommandLine& line) {
    const auto part = line.value("--part");
    if (!part) return 1u;
    if (*part == "1" || *part == "2") return unsigned(part->front() - '0');
    return std::nullopt;
}

std::string damage(const RunError& error) {
    const std::string detail =
        " (error " + std::to_string(error.code) + " at " + error.operation + ")";
    if (error.code == run_error_code::READ_FAILED) {
        return "damaged: a link names a sector past the end of the image" + detail;
    }
    return "cannot be read" + detail;
}

}  // namespace

AgatTool::AgatTool(HostFiles& files, Streams& streams, HostEncoding terminal,
                   std::vector<std::string> arguments)
    : files_(files), streams_(streams), terminal_(terminal), arguments_(std::move(arguments)) {}

int AgatTool::run() {
    if (arguments_.empty()) return usageError("a subcommand is needed", nullptr);
    const std::string& subcommand = arguments_.front();
    const std::vector<std::string> rest(arguments_.begin() + 1, arguments_.end());
    if (subcommand == "--help" || subcommand == "-h") {
        streams_.out(AGAT_HELP);
        return EXIT_DONE;
    }
    if (subcommand == "--version") {
        streams_.out(std::string("agat ") + AGAT_VERSION + "\n");
        return EXIT_DONE;
    }
    if (subcommand == "ls") return list(rest);
    if (subcommand == "cat") return cat(rest);
    return usageError("no subcommand " + subcommand, nullptr);
}

int AgatTool::usageError(const std::string& problem, const char* subcommand) {
    streams_.err("agat: " + problem + "\n");
    streams_.err(std::string("Try 'agat ") + (subcommand ? std::string(subcommand) + " " : "") +
                 "--help'.\n");
    return EXIT_USAGE;
}

void AgatTool::diagnose(const std::string& image, const std::string& message) {
    streams_.err("agat: " + image + ": " + message + "\n");
}

int AgatTool::list(const std::vector<std::string>& arguments) {
    if (asksForHelp(arguments)) {
        streams_.out(LS_HELP);
        return EXIT_DONE;
    }
    std::string problem;
    const auto line = parseCommandLine(arguments, {{"--part"}, {"--json"}}, problem);
    if (!line) return usageError(problem, "ls");
    const auto part = partOf(*line);
    if (!part) return usageError("--part takes 1 or 2", "ls");
    if (line->operands.empty()) return usageError("ls needs an image", "ls");
    const bool json = line->has("--json");
    const bool several = line->operands.size() > 1;
    int status = EXIT_DONE;
    for (const std::string& path : line->operands) {
        std::string why;
        try {
            auto volume = openVolumeForReading(files_, path, *part, why);
            if (!volume) {
                diagnose(path, why);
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
                listing += "title: " + shownName(terminal_, title) + "\n";
                for (const ListedEntry& entry : entries) {
                    const FileTypeCode type = entry.type & ~FILE_TYPE_LOCKED;
                    std::string count = std::to_string(entry.sectorCount);
                    count.insert(0, count.size() < 5 ? 5 - count.size() : 0, ' ');
                    listing += std::string(1, fileTypeLetter(type)) +
                               (entry.type & FILE_TYPE_LOCKED ? "*" : " ") + count + "  " +
                               shownName(terminal_, agatToCp866(entry.name)) + "\n";
                }
                listing += "free: " + std::to_string(free) + "\n";
                if (several && &path != &line->operands.back()) listing += "\n";
            }
            streams_.out(listing);
        } catch (const RunError& error) {
            diagnose(path, damage(error));
            status = EXIT_REFUSED;
        }
    }
    return status;
}

int AgatTool::cat(const std::vector<std::string>& arguments) {
    if (asksForHelp(arguments)) {
        streams_.out(CAT_HELP);
        return EXIT_DONE;
    }
    std::string problem;
    const auto line = parseCommandLine(arguments, {{"--part", "--encoding"}, {"--crlf"}}, problem);
    if (!line) return usageError(problem, "cat");
    const auto part = partOf(*line);
    if (!part) return usageError("--part takes 1 or 2", "cat");
    if (line->operands.size() != 2) return usageError("cat needs an image and a name", "cat");
    const std::string encodingName = line->value("--encoding").value_or("utf-8");
    if (encodingName != "utf-8" && encodingName != "cp866") {
        return usageError("--encoding takes utf-8 or cp866", "cat");
    }
    const TextEncoding encoding =
        encodingName == "cp866" ? TextEncoding::cp866 : TextEncoding::utf8;
    const std::string& path = line->operands[0];
    try {
        std::string why;
        auto volume = openVolumeForReading(files_, path, *part, why);
        if (!volume) {
            diagnose(path, why);
            return EXIT_REFUSED;
        }
        const std::vector<ListedEntry> entries = catalogEntries(volume->image, volume->vtoc);
        const NameMatch match = matchName(entries, terminal_.fromHost(line->operands[1]));
        if (match.entries.empty()) {
            diagnose(path, terminal_.toHost(match.problem));
            return EXIT_REFUSED;
        }
        std::string text;
        for (const ListedEntry* entry : match.entries) {
            text += readTextFile(volume->image, entry->tsList);
        }
        streams_.out(outputText(text, encoding, line->has("--crlf")));
        return EXIT_DONE;
    } catch (const RunError& error) {
        diagnose(path, damage(error));
        return EXIT_REFUSED;
    }
}

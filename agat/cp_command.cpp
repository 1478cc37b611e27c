#include "entry_choice.h"
#include "help_texts.h"
#include "host_file_names.h"
#include "name_key.h"
#include "read_operations.h"
#include "refusal_words.h"
#include "subcommand_frame.h"
#include "tool_context.h"
#include "volume_access.h"
#include "volume_change.h"

namespace {

// A file of the source, all its entries (a split text's parts), copied together or not at all.
using CopiedFile = std::vector<TravellingFile>;

// Every entry of the files the names stand for on the source volume, read whole under a
// reader's hold that is let go before the destination is held, so that two copies the other
// way round never wait on each other. False when a name was not found or a file not read.
bool readSources(ToolContext& tool, const CommandLine& line, std::vector<CopiedFile>& copies,
                 int& usage) {
    const std::string& source = line.operands.front();
    const unsigned part = line.value("--from-part") == "2" ? 2 : 1;
    const auto names = std::span(line.operands).subspan(1, line.operands.size() - 2);
    return readVolume(tool, source, part, [&](const VolumeAt& at, Volume& volume) {
        bool allFound = true;
        const auto files = findChosenFiles(tool, volume, {source, part}, names, queryOf(line, true),
                                           at.subject(), "cp", allFound, usage);
        if (!files || !allFound) return false;
        for (const StoredFile& file : *files) {
            CopiedFile& copied = copies.emplace_back();
            for (const ListedEntry& entry : file.entries) {
                try {
                    copied.push_back(travellingFile(volume, entry));
                } catch (const RunError& fault) {
                    tool.diagnose(at.subject(), shownName(tool.terminal, agatToCp866(entry.name)) +
                                                    ": " + damageText(fault));
                    return false;
                }
            }
        }
        return true;
    });
}

// The first entry of a copied file whose name the destination has already, when no replace
// may take it: a split text whose part 1 met another text's NOTE1 would be joined with it.
const TravellingFile* takenName(Volume& volume, const CopiedFile& file, bool replace) {
    for (const TravellingFile& part : file) {
        const NameKey key = nameKey(part.name);
        for (const ListedEntry& entry : volume.entries()) {
            const bool replaceable =
                replace && typeWithoutLock(entry.type) == typeWithoutLock(part.type);
            if (hasNameKey(entry.name, key) && !replaceable) return &part;
        }
    }
    return nullptr;
}

// The copies stored on the destination volume, each file whole or not at all, its parts
// together: a name the destination has refuses every part of the file.
int storeCopies(ToolContext& tool, const CommandLine& line, const std::vector<CopiedFile>& copies) {
    const std::string& destination = line.operands.back();
    const StoreRules rules{line.has("--replace"), line.has("--force")};
    return changeVolume(tool, destination, partOf(line), [&](VolumeChange& change) {
        int status = EXIT_DONE;
        for (const CopiedFile& file : copies) {
            if (const TravellingFile* taken = takenName(change.volume(), file, rules.replace)) {
                const std::string shown = shownName(tool.terminal, agatToCp866(taken->name));
                tool.diagnose(destination,
                              storeRefusal({StoreResult::Outcome::exists}, shown, shown));
                status = EXIT_REFUSED;
                continue;
            }
            for (const TravellingFile& part : file) {
                const StoreResult result =
                    change.storeFile({part.name, part.type, part.service, part.data}, rules);
                const std::string shown = shownName(tool.terminal, agatToCp866(part.name));
                const std::string refusal = storeRefusal(result, shown, shown);
                if (!refusal.empty()) {
                    tool.diagnose(destination, refusal);
                    status = EXIT_REFUSED;
                    break;
                }
            }
        }
        return status;
    });
}

}  // namespace

int copyFiles(ToolContext& tool, const std::vector<std::string>& arguments) {
    const Subcommand cp{CP_OPTIONS,
                        FileOperands::image,
                        CP_HELP,
                        {3, std::nullopt, "cp needs an image, a name and an image to copy to"}};
    return runSubcommand(tool, arguments, cp, [&](const CommandLine& line) {
        if (const auto misplaced = entryOutOfPlace(line, line.operands.size() - 2)) {
            return tool.usageError(*misplaced, "cp");
        }
        std::vector<CopiedFile> copies;
        int usage = 0;
        if (!readSources(tool, line, copies, usage)) return usage != 0 ? usage : EXIT_REFUSED;
        return storeCopies(tool, line, copies);
    });
}

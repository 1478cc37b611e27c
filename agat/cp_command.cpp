#include "entry_choice.h"
#include "help_texts.h"
#include "host_file_names.h"
#include "read_operations.h"
#include "refusal_words.h"
#include "subcommand_frame.h"
#include "tool_context.h"
#include "volume_access.h"
#include "volume_change.h"

namespace {

// Every entry of the files the names stand for on the source volume, read whole under a
// reader's hold that is let go before the destination is held, so that two copies the other
// way round never wait on each other. False when a name was not found or a file not read.
bool readSources(ToolContext& tool, const CommandLine& line, std::vector<TravellingFile>& copies,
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
            for (const ListedEntry& entry : file.entries) {
                try {
                    copies.push_back(travellingFile(volume, entry));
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

// The copies stored on the destination volume, each whole or not at all.
int storeCopies(ToolContext& tool, const CommandLine& line,
                const std::vector<TravellingFile>& copies) {
    const std::string& destination = line.operands.back();
    const StoreRules rules{line.has("--replace"), line.has("--force")};
    return changeVolume(tool, destination, partOf(line), [&](VolumeChange& change) {
        int status = EXIT_DONE;
        for (const TravellingFile& copy : copies) {
            const StoreResult result =
                change.storeFile({copy.name, copy.type, copy.service, copy.data}, rules);
            const std::string shown = shownName(tool.terminal, agatToCp866(copy.name));
            const std::string refusal = storeRefusal(result, shown, shown);
            if (!refusal.empty()) {
                tool.diagnose(destination, refusal);
                status = EXIT_REFUSED;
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
        std::vector<TravellingFile> copies;
        int usage = 0;
        if (!readSources(tool, line, copies, usage)) return usage != 0 ? usage : EXIT_REFUSED;
        return storeCopies(tool, line, copies);
    });
}

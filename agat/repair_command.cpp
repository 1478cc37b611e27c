#include "free_map_repair.h"
#include "help_texts.h"
#include "refusal_words.h"
#include "shown_name.h"
#include "streams.h"
#include "tool_context.h"
#include "volume_usage.h"

namespace {

// "(5,3) freed: nothing uses it", "(1,14) marked in use: A.TXT0 uses it".
std::string changeLine(ToolContext& tool, const FreeMapChange& change) {
    const std::string sector = sectorText(change.address);
    if (change.freed) return sector + " freed: nothing uses it\n";
    return sector + " marked in use: " + shownName(tool.terminal, change.owner) + " uses it\n";
}

void sayChanges(ToolContext& tool, const std::vector<FreeMapChange>& changes) {
    std::string said;
    for (const FreeMapChange& change : changes) said += changeLine(tool, change);
    tool.streams.out(said);
}

// A dry run only reads, so it needs no right to write the image and holds it as a reader;
// it leaves a damaged catalog alone as the repair does, so that it says what the repair would.
int repairDryRun(ToolContext& tool, const CommandLine& line) {
    return forEachVolume(tool, line.operands, line, false, [&](const VolumeAt& at, Volume& volume) {
        auto change = volume.change();
        if (!change) {
            tool.diagnose(at.image, damagedCatalogRefusal());
            return false;
        }
        sayChanges(tool, change->repairFreeMap(true));
        return true;
    });
}

int repairFreeMap(ToolContext& tool, const std::string& path, unsigned part) {
    return changeVolume(tool, path, part, [&](VolumeChange& change) {
        sayChanges(tool, change.repairFreeMap(false));
        return EXIT_DONE;
    });
}

}  // namespace

int repairImage(ToolContext& tool, const std::vector<std::string>& arguments) {
    int status;
    const auto line = parseSubcommand(tool, arguments, REPAIR_OPTIONS, FileOperands::all,
                                      REPAIR_HELP, "repair", status);
    if (!line) return status;
    if (line->operands.size() != 1) return tool.usageError("repair needs one image", "repair");
    if (line->has("--dry-run")) return repairDryRun(tool, *line);
    return repairFreeMap(tool, line->operands.front(), partOf(*line));
}

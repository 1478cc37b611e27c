#include "free_map_repair.h"
#include "help_texts.h"
#include "host_file_names.h"
#include "refusal_words.h"
#include "streams.h"
#include "subcommand_frame.h"
#include "tool_context.h"
#include "volume_change.h"
#include "volume_usage.h"

namespace {

// "(5,3) freed: nothing uses it", "(1,14) marked in use: A.TXT0 uses it".
std::string changeLine(ToolContext& tool, const FreeMapChange& change) {
    const std::string sector = sectorText(change.address);
    if (change.freed) return sector + " freed: nothing uses it\n";
    return sector + " marked in use: " + shownName(tool.terminal, change.owner) + " uses it\n";
}

// The changes on standard output; why nothing was freed, if it was held back, against the
// image. True when the repair did all a repair does.
bool sayRepair(ToolContext& tool, const std::string& image, const MapRepair& repair) {
    std::string said;
    for (const FreeMapChange& change : repair.changes) said += changeLine(tool, change);
    tool.streams.out(said);
    if (repair.freeing == MapRepair::Freeing::done) return true;
    std::vector<std::string> names;
    for (const std::string& name : repair.names) names.push_back(shownName(tool.terminal, name));
    tool.diagnose(image, freeingHeldBack(repair.freeing, names));
    return false;
}

// With --revive, the entries hidden past the catalog's end are brought back first, so that
// the map is then repaired with them among the files. A dry run gives them and the map's
// changes as the volume now stands.
bool repair(ToolContext& tool, const std::string& image, Volume& volume, bool dryRun, bool revive) {
    if (revive) {
        if (auto change = volume.change()) {
            std::string said;
            for (const std::string& name : change->reviveHiddenEntries(dryRun)) {
                said += shownName(tool.terminal, name) + ": listed again\n";
            }
            tool.streams.out(said);
        }
    }
    return sayRepair(tool, image, repairMap(volume, dryRun));
}

// A dry run only reads, so it needs no right to write the image and holds it as a reader,
// and says what the repair would.
int repairDryRun(ToolContext& tool, const CommandLine& line) {
    return forEachVolume(tool, line.operands, line, false, [&](const VolumeAt& at, Volume& volume) {
        return repair(tool, at.image, volume, true, line.has("--revive"));
    });
}

int repairFreeMap(ToolContext& tool, const CommandLine& line) {
    const std::string& path = line.operands.front();
    return writeVolume(tool, path, partOf(line), [&](Volume& volume) {
        return repair(tool, path, volume, false, line.has("--revive")) ? EXIT_DONE : EXIT_REFUSED;
    });
}

}  // namespace

int repairImage(ToolContext& tool, const std::vector<std::string>& arguments) {
    const Subcommand repair{
        REPAIR_OPTIONS, FileOperands::all, REPAIR_HELP, {1, 1, "repair needs one image"}};
    return runSubcommand(tool, arguments, repair, [&](const CommandLine& line) {
        if (line.has("--dry-run")) return repairDryRun(tool, line);
        return repairFreeMap(tool, line);
    });
}

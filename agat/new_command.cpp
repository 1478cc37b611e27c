#include <algorithm>

#include "blank_volume.h"
#include "charset.h"
#include "command_line.h"
#include "geometry.h"
#include "help_texts.h"
#include "host_files.h"
#include "streams.h"
#include "tool_context.h"
#include "vtoc.h"

namespace {

// The title ends at the first 0x00 after it, which a blank volume has in every byte up to
// the geometry at 0x27.
constexpr std::size_t LONGEST_TITLE = VTOC_PAIRS_PER_LIST - VTOC_TITLE - 1;

// A blank volume as the importer formats one, 35 zero tracks and the catalog track, with
// the title in its table of contents.
bool writeBlankVolume(NewFile& file, const std::string& cp866Title) {
    TrackBuffer catalog = blankCatalogTrack();
    std::transform(cp866Title.begin(), cp866Title.end(), catalog.begin() + VTOC_TITLE,
                   [](char c) { return pcToAgatChar(std::uint8_t(c)); });
    const TrackBuffer zeros{};
    for (unsigned track = 0; track < TRACKS_PER_VOLUME; ++track) {
        const TrackBuffer& bytes = track == CATALOG_TRACK ? catalog : zeros;
        if (!file.writeAt(std::uint64_t(track) * TRACK_SIZE, bytes)) return false;
    }
    return true;
}

}  // namespace

int newImage(ToolContext& tool, const std::vector<std::string>& arguments) {
    int status;
    const auto line = parseSubcommand(tool, arguments, {{"--title"}, {}}, NEW_HELP, "new", status);
    if (!line) return status;
    if (line->operands.size() != 1) return tool.usageError("new needs one image", "new");
    const std::string title = tool.terminal.fromHost(line->value("--title").value_or(""));
    if (title.size() > LONGEST_TITLE) {
        return tool.usageError(
            "--title holds at most " + std::to_string(LONGEST_TITLE) + " characters", "new");
    }
    const std::string& path = line->operands.front();
    std::string why;
    const auto file = tool.files.createNewImage(path, why);
    if (!file) {
        tool.diagnose(path, why);
        return EXIT_REFUSED;
    }
    if (!writeBlankVolume(*file, title)) {
        file->discard();
        tool.diagnose(path, "cannot be written whole; nothing is left of it");
        return EXIT_REFUSED;
    }
    return EXIT_DONE;
}

#include "blank_image.h"

#include <algorithm>

#include "blank_volume.h"
#include "charset.h"
#include "host_files.h"
#include "tool_context.h"

namespace {

// 35 zero tracks but the catalog track, with the title in its table of contents.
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

bool makeBlankImage(ToolContext& tool, const std::string& path, const std::string& cp866Title) {
    std::string why;
    const auto file = tool.files.createNewImage(path, why);
    if (!file) {
        tool.diagnose(path, why);
        return false;
    }
    if (!writeBlankVolume(*file, cp866Title)) {
        file->discard();
        tool.diagnose(path, "cannot be written whole; nothing is left of it");
        return false;
    }
    return true;
}

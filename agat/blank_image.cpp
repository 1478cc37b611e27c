#include "blank_image.h"

#include <algorithm>
#include <vector>

#include "blank_volume.h"
#include "charset.h"
#include "host_files.h"
#include "new_image_tracks.h"
#include "tool_context.h"

namespace {

std::vector<std::uint8_t> titleCodes(const std::string& cp866Title) {
    std::vector<std::uint8_t> codes(cp866Title.size());
    std::transform(cp866Title.begin(), cp866Title.end(), codes.begin(),
                   [](char c) { return pcToAgatChar(std::uint8_t(c)); });
    return codes;
}

}  // namespace

bool makeBlankImage(ToolContext& tool, const std::string& path, const std::string& cp866Title) {
    std::string why;
    const auto file = tool.files.createNewImage(path, why);
    if (!file) {
        tool.diagnose(path, why);
        return false;
    }
    NewImageTracks tracks(*file);
    const BlankVolumeWrite written =
        writeBlankVolume(tracks, titleCodes(cp866Title), CatalogTrackOrder::inPlace);
    if (written != BlankVolumeWrite::written) {
        file->discard();
        tool.diagnose(path, "cannot be written whole; nothing is left of it");
        return false;
    }
    return true;
}

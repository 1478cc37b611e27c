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

BlankImage makeBlankImage(ToolContext& tool, const std::string& path, const std::string& cp866Title,
                          bool quietWhenTaken) {
    std::string why;
    bool taken = false;
    const auto file = tool.files.createNewImage(path, why, taken);
    if (!file) {
        if (!taken || !quietWhenTaken) tool.diagnose(path, why);
        return taken ? BlankImage::taken : BlankImage::failed;
    }
    NewImageTracks tracks(*file);
    const BlankVolumeWrite written =
        writeBlankVolume(tracks, titleCodes(cp866Title), CatalogTrackOrder::inPlace);
    if (written != BlankVolumeWrite::written) {
        file->discard();
        tool.diagnose(path, "cannot be written whole; nothing is left of it");
        return BlankImage::failed;
    }
    return BlankImage::made;
}

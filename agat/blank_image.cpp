#include "blank_image.h"

#include <algorithm>
#include <vector>

#include "blank_volume.h"
#include "charset.h"
#include "host_files.h"
#include "tool_context.h"

namespace {

// The tracks of the new image, each at its place in the file.
class ImageTracks : public BlankTrackWriter {
  public:
    explicit ImageTracks(NewFile& file) : file_(file) {}
    bool writeZeroTrack(unsigned track, const TrackBuffer& zeros) override {
        return write(track, zeros);
    }
    bool writeCatalogTrack(const TrackBuffer& catalog) override {
        return write(CATALOG_TRACK, catalog);
    }

  private:
    bool write(unsigned track, const TrackBuffer& bytes) {
        return file_.writeAt(std::uint64_t(track) * TRACK_SIZE, bytes);
    }
    NewFile& file_;
};

// The blank volume track by track, with the title in its table of contents.
bool writeBlankVolume(NewFile& file, const std::string& cp866Title) {
    std::vector<std::uint8_t> title(cp866Title.size());
    std::transform(cp866Title.begin(), cp866Title.end(), title.begin(),
                   [](char c) { return pcToAgatChar(std::uint8_t(c)); });
    ImageTracks tracks(file);
    return writeBlankVolume(tracks, title, CatalogTrackOrder::inPlace) == BlankVolumeWrite::written;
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

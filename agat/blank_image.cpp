/*
 * Makes the image in three steps, creating the file, writing the blank volume and finishing, and
 * stops at the first that fails with at most one diagnosis.
 */
#include "blank_image.h"

#include "blank_volume.h"
#include "host_files.h"
#include "new_image_tracks.h"
#include "tool_context.h"

namespace {

// An image not made: because a file is at the path (said unless `quietWhenTaken`), or for
// the reason given.
BlankImage notMade(ToolContext& tool, const std::string& path, bool taken, const std::string& why,
                   bool quietWhenTaken) {
    if (!taken || !quietWhenTaken) tool.diagnose(path, why);
    return taken ? BlankImage::taken : BlankImage::failed;
}

}  // namespace

BlankImage makeBlankImage(ToolContext& tool, const std::string& path,
                          std::span<const std::uint8_t> agatTitle, bool quietWhenTaken) {
    std::string why;
    bool taken = false;
    const auto file = tool.files.createNewImage(path, why, taken);
    if (!file) return notMade(tool, path, taken, why, quietWhenTaken);
    NewImageTracks tracks(*file);
    const BlankVolumeWrite written =
        writeBlankVolume(tracks, agatTitle, CatalogTrackOrder::inPlace);
    if (written != BlankVolumeWrite::written) {
        // This path never reaches finish, so the partly written file is dropped here, before the
        // message says nothing is left.
        file->discard();
        tool.diagnose(path, "cannot be written whole; nothing is left of it");
        return BlankImage::failed;
    }
    // --no-sync clears barriers before the subcommand runs, which turns the flushes off here.
    const auto flushes = tool.barriers ? NewImageFlushes::on : NewImageFlushes::off;
    // finish reports through the same why and taken, so a path occupied since createNewImage still
    // ends as taken, not failed.
    if (file->finish(why, taken, flushes)) return BlankImage::made;
    if (!taken) why = "cannot be written whole: " + why + "; nothing is left of it";
    return notMade(tool, path, taken, why, quietWhenTaken);
}

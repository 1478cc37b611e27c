#include "image_formatter.h"

#include "blank_volume.h"
#include "console.h"
#include "host_files.h"
#include "new_image_tracks.h"
#include "progress.h"
#include "run_error.h"

namespace {

// The tracks of the image being formatted; the progress shows after each zero track.
class FormattedTracks : public NewImageTracks {
  public:
    FormattedTracks(Console& console, NewFile& file) : NewImageTracks(file), console_(console) {}
    bool writeZeroTrack(unsigned track, const TrackBuffer& zeros) override {
        if (!NewImageTracks::writeZeroTrack(track, zeros)) return false;
        writeProgress(console_, roundedPercent(track, TRACKS_PER_VOLUME - 1));
        return true;
    }

  private:
    Console& console_;
};

}  // namespace

FormatOutcome formatImage(Console& console, HostFiles& files, const std::string& path) {
    std::string why;
    bool taken = false;
    const auto file = files.createNewImage(path, why, taken);
    if (!file) return taken ? FormatOutcome::appeared : FormatOutcome::formatError;
    console.writeLine("");
    console.writeLine(" Formating...");
    FormattedTracks tracks(console, *file);
    switch (writeBlankVolume(tracks, {}, CatalogTrackOrder::last)) {
        case BlankVolumeWrite::zeroTrackFailed:
            file->discard();
            return FormatOutcome::formatError;
        case BlankVolumeWrite::catalogTrackFailed:
            // Reported as the run-time error it always was, but a volume without its catalog
            // must never appear at the path.
            file->discard();
            throw RunError{run_error_code::WRITE_FAILED, "formatImage"};
        case BlankVolumeWrite::written:
            break;
    }
    // A close that says the tracks were not kept, or a path the host refuses, fails the
    // image as a track that was not written would; the progress line stays for the report.
    if (!file->finish(why, taken, NewImageFlushes::on) && !taken) {
        return FormatOutcome::formatError;
    }
    console.writeLine("");
    return taken ? FormatOutcome::appeared : FormatOutcome::formatted;
}

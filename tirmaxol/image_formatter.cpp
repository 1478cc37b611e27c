#include "image_formatter.h"

#include "blank_volume.h"
#include "console.h"
#include "host_files.h"
#include "progress.h"
#include "run_error.h"

namespace {

// The tracks of the image being formatted, each at its place in the file; the progress shows
// after each zero track.
class FormattedTracks : public BlankTrackWriter {
  public:
    FormattedTracks(Console& console, NewFile& file) : console_(console), file_(file) {}
    bool writeZeroTrack(unsigned track, const TrackBuffer& zeros) override {
        if (!write(track, zeros)) return false;
        writeProgress(console_, roundedPercent(track, TRACKS_PER_VOLUME - 1));
        return true;
    }
    bool writeCatalogTrack(const TrackBuffer& catalog) override {
        return write(CATALOG_TRACK, catalog);
    }

  private:
    bool write(unsigned track, const TrackBuffer& bytes) {
        return file_.writeAt(std::uint64_t(track) * TRACK_SIZE, bytes);
    }
    Console& console_;
    NewFile& file_;
};

}  // namespace

FormatOutcome formatImage(Console& console, HostFiles& files, const std::string& path) {
    const auto file = files.createImage(path);
    if (!file) return FormatOutcome::formatError;
    console.writeLine("");
    console.writeLine(" Formating...");
    FormattedTracks tracks(console, *file);
    switch (writeBlankVolume(tracks, {}, CatalogTrackOrder::last)) {
        case BlankVolumeWrite::zeroTrackFailed:
            file->discard();
            return FormatOutcome::formatError;
        case BlankVolumeWrite::catalogTrackFailed:
            throw RunError{run_error_code::WRITE_FAILED, "formatImage"};
        case BlankVolumeWrite::written:
            break;
    }
    console.writeLine("");
    return FormatOutcome::formatted;
}

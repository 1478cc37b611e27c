#include "image_formatter.h"

#include "blank_volume.h"
#include "console.h"
#include "host_files.h"
#include "progress.h"
#include "run_error.h"

namespace {

bool writeTrack(NewFile& file, unsigned track, const TrackBuffer& bytes) {
    return file.writeAt(std::uint64_t(track) * TRACK_SIZE, bytes);
}

}  // namespace

FormatOutcome formatImage(Console& console, HostFiles& files, const std::string& path) {
    const TrackBuffer zeros{};
    const auto file = files.createImage(path);
    if (!file) return FormatOutcome::formatError;
    console.writeLine("");
    console.writeLine(" Formating...");
    for (unsigned track = 0; track < TRACKS_PER_VOLUME; ++track) {
        if (!writeTrack(*file, track, zeros)) {
            file->discard();
            return FormatOutcome::formatError;
        }
        writeProgress(console, roundedPercent(track, TRACKS_PER_VOLUME - 1));
    }
    if (!writeTrack(*file, CATALOG_TRACK, blankCatalogTrack())) {
        throw RunError{run_error_code::WRITE_FAILED, "formatImage"};
    }
    console.writeLine("");
    return FormatOutcome::formatted;
}

#pragma once

#include <cstdint>

#include "blank_volume.h"
#include "host_files.h"

// The tracks of a blank volume into a new image file, each at its place in the file.
class NewImageTracks : public BlankTrackWriter {
  public:
    explicit NewImageTracks(NewFile& file) : file_(file) {}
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

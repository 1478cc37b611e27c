#pragma once

#include <cstdint>

#include "blank_volume.h"
#include "host_files.h"

// The tracks of a blank volume into a new image file, each at its place in the file.
class NewImageTracks : public PlacedTracks {
  public:
    explicit NewImageTracks(NewFile& file) : file_(file) {}

  private:
    bool placeTrack(unsigned track, const TrackBuffer& bytes) override {
        return file_.writeAt(std::uint64_t(track) * TRACK_SIZE, bytes);
    }
    NewFile& file_;
};

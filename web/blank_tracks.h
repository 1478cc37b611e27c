/*
 * Lays tracks into a caller's byte vector at track number times TRACK_SIZE, so zero tracks and the
 * catalog track may come in either order; the vector must outlive this writer.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "blank_volume.h"
#include "geometry.h"

// The tracks of a blank volume written into the bytes of an image in memory.
class BlankTracks final : public BlankTrackWriter {
  public:
    explicit BlankTracks(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool writeZeroTrack(unsigned track, const TrackBuffer& zeros) override {
        return place(track, zeros);
    }
    bool writeCatalogTrack(const TrackBuffer& catalog) override {
        return place(CATALOG_TRACK, catalog);
    }

  private:
    bool place(unsigned track, const TrackBuffer& data) {
        const std::size_t at = std::size_t(track) * TRACK_SIZE;
        // Grows the image only when the track ends past it; the bytes of a track skipped on the
        // way become zeros.
        if (bytes_.size() < at + TRACK_SIZE) bytes_.resize(at + TRACK_SIZE);
        std::copy(data.begin(), data.end(), bytes_.begin() + at);
        return true;
    }
    std::vector<std::uint8_t>& bytes_;
};

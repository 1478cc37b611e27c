#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "geometry.h"
#include "text_decoding.h"
#include "text_for_agat.h"
#include "vtoc.h"

constexpr std::size_t TRACK_SIZE = SECTORS_PER_TRACK * SECTOR_SIZE;
using TrackBuffer = std::array<std::uint8_t, TRACK_SIZE>;

// A title ends at the first 0x00 after it, which a blank volume has in every byte up to the
// geometry at 0x27.
constexpr std::size_t LONGEST_BLANK_TITLE = VTOC_PAIRS_PER_LIST - VTOC_TITLE - 1;

// Track 17 of a blank volume: the volume table of contents in sector 0, with the title (Agat
// codes, at most LONGEST_BLANK_TITLE of them, the rest left out) and tracks 1-16 and 18-34
// free, and an empty catalog chain (17,15) -> (17,14) -> ... -> (17,1) of 105 entries.
TrackBuffer blankCatalogTrack(std::span<const std::uint8_t> agatTitle);

// Where the tracks of a blank volume go, whole tracks one at a time. Each call answers
// whether the track was written whole; one that was not ends the volume there.
class BlankTrackWriter {
  public:
    virtual bool writeZeroTrack(unsigned track, const TrackBuffer& zeros) = 0;
    // Track 17, as blankCatalogTrack makes it.
    virtual bool writeCatalogTrack(const TrackBuffer& catalog) = 0;

  protected:
    ~BlankTrackWriter() = default;
};

// A writer that puts each track at its own place, track 17 the catalog's: the file of a new
// image and an image in memory differ only in how a track's bytes reach their place.
class PlacedTracks : public BlankTrackWriter {
  public:
    bool writeZeroTrack(unsigned track, const TrackBuffer& zeros) override {
        return placeTrack(track, zeros);
    }
    bool writeCatalogTrack(const TrackBuffer& catalog) override {
        return placeTrack(CATALOG_TRACK, catalog);
    }

  protected:
    ~PlacedTracks() = default;
    // The track's bytes at byte TRACK_SIZE * track of the image; whether they are there whole.
    virtual bool placeTrack(unsigned track, const TrackBuffer& bytes) = 0;
};

enum class CatalogTrackOrder {
    // Tracks 0 to 34, the catalog track in its place.
    inPlace,
    // 35 zero tracks, then the catalog track over the zeros of track 17: the importer's order,
    // in which an image cut short has no table of contents.
    last,
};

enum class BlankVolumeWrite { written, zeroTrackFailed, catalogTrackFailed };

// Hands the tracks of a blank volume with the title to `writer`, in the order asked for,
// until one is not written.
BlankVolumeWrite writeBlankVolume(BlankTrackWriter& writer, std::span<const std::uint8_t> agatTitle,
                                  CatalogTrackOrder order);

// The bytes of a whole blank volume with the title (Agat codes), for an image held in memory.
std::vector<std::uint8_t> blankVolumeBytes(std::span<const std::uint8_t> agatTitle);

constexpr std::size_t LONGEST_TITLE = LONGEST_BLANK_TITLE;

// The title typed for a new volume, held to the rule of a text: a character the Agat has no
// code for refuses it unless lossy, which stores its substitute. A title is one line: the
// catalog ends it at CR, so neither line end can be in one. And it fits the volume table.
struct VolumeTitle {
    enum class Problem { none, unstorable, lineEnd, tooLong } problem = Problem::none;
    std::vector<std::uint8_t> agatCodes;  // the title for the volume table, when no problem
    std::vector<Unstorable> unstorable;   // unstorable: the first few, and how many in all
    std::uint64_t unstorableCount = 0;
    char32_t lineEnd = 0;  // lineEnd: U+000A or U+000D, the first in the title
};

// The title typed in `encoding`, or the first problem that keeps it from a volume.
VolumeTitle volumeTitle(std::string_view typed, TextEncoding encoding, bool lossy);

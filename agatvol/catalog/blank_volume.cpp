/*
 * Composes a blank volume track by track and turns a typed title into the Agat codes it carries.
 * The catalog track is built first as one buffer and the other tracks are plain zeros, so a writer
 * receives nothing but whole tracks. An image in memory goes through the same writing loop as any
 * other destination, by way of a small writer that copies each track into a growing vector. The
 * title is checked and converted separately, before a volume is built with it.
 */
#include "blank_volume.h"

#include <algorithm>

#include "catalog_layout.h"
#include "charset.h"
#include "ts_list.h"
#include "vtoc.h"

namespace {

constexpr std::uint8_t FIRST_CATALOG_SECTOR = 15;
constexpr std::uint8_t BLANK_VOLUME_NUMBER = 0xFE;
constexpr std::uint8_t BLANK_ALLOCATION_DIRECTION = 1;
constexpr std::uint16_t WHOLE_TRACK_FREE = 0xFFFF;

// The geometry bytes that a blank volume carries, though the programs never read them.
void writeGeometry(std::uint8_t* vtoc) {
    vtoc[VTOC_CATALOG_TRACK] = CATALOG_TRACK;
    vtoc[VTOC_CATALOG_SECTOR] = FIRST_CATALOG_SECTOR;
    vtoc[VTOC_VOLUME_NUMBER] = BLANK_VOLUME_NUMBER;
    vtoc[VTOC_PAIRS_PER_LIST] = PAIRS_PER_LIST;
    vtoc[VTOC_LAST_ALLOCATED_TRACK] = CATALOG_TRACK;
    vtoc[VTOC_ALLOCATION_DIRECTION] = BLANK_ALLOCATION_DIRECTION;
    vtoc[VTOC_TRACKS_PER_VOLUME] = TRACKS_PER_VOLUME;
    vtoc[VTOC_SECTORS_PER_TRACK] = SECTORS_PER_TRACK;
    // Stored low byte first: 256 becomes 0x00, 0x01.
    putU16le(vtoc, VTOC_BYTES_PER_SECTOR, SECTOR_SIZE);
}

// The tracks laid out in memory, the image growing to hold each.
class TracksInMemory final : public PlacedTracks {
  public:
    explicit TracksInMemory(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  private:
    bool placeTrack(unsigned track, const TrackBuffer& bytes) override {
        const std::size_t at = std::size_t(track) * TRACK_SIZE;
        // Track 17 starts at 17 * 4096 = 69632, so the image must hold 73728 bytes before the
        // copy. A track placed a second time overwrites its bytes and leaves the size alone.
        if (bytes_.size() < at + TRACK_SIZE) bytes_.resize(at + TRACK_SIZE);
        std::copy(bytes.begin(), bytes.end(), bytes_.begin() + at);
        return true;
    }
    std::vector<std::uint8_t>& bytes_;
};

}  // namespace

TrackBuffer blankCatalogTrack(std::span<const std::uint8_t> agatTitle) {
    TrackBuffer track{};
    Vtoc vtoc;
    writeGeometry(vtoc.bytes.data());
    std::copy_n(agatTitle.begin(), std::min(agatTitle.size(), LONGEST_BLANK_TITLE),
                vtoc.bytes.begin() + VTOC_TITLE);
    // Tracks 0 and 17, the boot and catalog tracks, stay in use.
    for (unsigned t = 1; t < TRACKS_PER_VOLUME; ++t) {
        if (t != CATALOG_TRACK) vtoc.setFreeSectorBits(t, WHOLE_TRACK_FREE);
    }
    std::copy(vtoc.bytes.begin(), vtoc.bytes.end(), track.begin());
    // Sector 1 gets no link: its next track stays 0, which ends the chain. The entries stay zero
    // too, which reads as never used.
    for (unsigned s = FIRST_CATALOG_SECTOR; s >= 2; --s) {
        std::uint8_t* catalog = track.data() + SECTOR_SIZE * s;
        catalog[CATALOG_NEXT_TRACK] = CATALOG_TRACK;
        catalog[CATALOG_NEXT_SECTOR] = std::uint8_t(s - 1);
    }
    return track;
}

BlankVolumeWrite writeBlankVolume(BlankTrackWriter& writer, std::span<const std::uint8_t> agatTitle,
                                  CatalogTrackOrder order) {
    const TrackBuffer catalog = blankCatalogTrack(agatTitle);
    const TrackBuffer zeros{};
    const bool catalogInPlace = order == CatalogTrackOrder::inPlace;
    for (unsigned track = 0; track < TRACKS_PER_VOLUME; ++track) {
        // In the other order track 17 takes zeros here like its neighbours, so a failure at this
        // point counts as a zero track's.
        if (catalogInPlace && track == CATALOG_TRACK) {
            if (!writer.writeCatalogTrack(catalog)) return BlankVolumeWrite::catalogTrackFailed;
        } else if (!writer.writeZeroTrack(track, zeros)) {
            return BlankVolumeWrite::zeroTrackFailed;
        }
    }
    if (!catalogInPlace && !writer.writeCatalogTrack(catalog)) {
        return BlankVolumeWrite::catalogTrackFailed;
    }
    return BlankVolumeWrite::written;
}

std::vector<std::uint8_t> blankVolumeBytes(std::span<const std::uint8_t> agatTitle) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(BYTES_PER_VOLUME);
    TracksInMemory tracks(bytes);
    // Memory takes every track, so the volume is always written whole.
    writeBlankVolume(tracks, agatTitle, CatalogTrackOrder::inPlace);
    return bytes;
}

VolumeTitle volumeTitle(std::string_view typed, TextEncoding encoding, bool lossy) {
    using Problem = VolumeTitle::Problem;
    const auto bytes = reinterpret_cast<const std::uint8_t*>(typed.data());
    TextForAgat title = textForAgat({bytes, typed.size()}, encoding, lossy);
    // With lossy set the count may be above zero, and the title goes on with its substitutes.
    if (title.unstorableCount != 0 && !lossy) {
        return {Problem::unstorable, {}, std::move(title.unstorable), title.unstorableCount, 0};
    }
    const auto lineEnd = std::find_if(title.cp866.begin(), title.cp866.end(),
                                      [](std::uint8_t c) { return c == '\n' || c == '\r'; });
    if (lineEnd != title.cp866.end()) return {Problem::lineEnd, {}, {}, 0, char32_t(*lineEnd)};
    // Measured after conversion, at one byte a character, so the limit counts characters and not
    // typed bytes. A long title that also holds a line end has already been answered as lineEnd.
    if (title.cp866.size() > LONGEST_TITLE) return {Problem::tooLong, {}, {}, 0, 0};
    std::vector<std::uint8_t> codes(title.cp866.size());
    std::transform(title.cp866.begin(), title.cp866.end(), codes.begin(), pcToAgatChar);
    return {Problem::none, std::move(codes), {}, 0, 0};
}

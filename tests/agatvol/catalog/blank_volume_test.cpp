/*
 * Checks the order, content and failure handling of writing an empty 35-track volume. A recorder
 * takes the place of the disk: writeBlankVolume hands it one track at a time, and it notes the
 * call and lays the bytes into an image. The tests then compare three things: the result returned,
 * the list of calls and the finished image. Calls are counted from 1, and the failure cases depend
 * on that numbering.
 */
#include "blank_volume.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "expected_blank_image.h"
#include "image_offsets.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The calls a blank volume made, as "Z<track>" for a zero track and "C" for the catalog
// track, the tracks' bytes laid out as an image, and which call is made to fail.
class RecordingTracks : public BlankTrackWriter {
  public:
    // 143360 is 35 tracks of 4096 bytes. The filling of 0x55 makes a track that was never written
    // differ from one written with zeros.
    explicit RecordingTracks(std::optional<std::size_t> failingCall = std::nullopt)
        : image(143360, 0x55), failingCall_(failingCall) {}

    bool writeZeroTrack(unsigned track, const TrackBuffer& zeros) override {
        return record("Z" + std::to_string(track), track, zeros);
    }
    // The call carries no track number, so the recorder supplies 17 itself; the bytes land at 17 *
    // 4096 = 69632.
    bool writeCatalogTrack(const TrackBuffer& catalog) override { return record("C", 17, catalog); }

    std::vector<std::string> calls;
    Bytes image;

  private:
    bool record(const std::string& call, unsigned track, const TrackBuffer& bytes) {
        calls.push_back(call);
        // The call is noted before this check, so a failing call is in the list too, but its bytes
        // never reach the image. An empty optional equals no number, so without a failingCall
        // nothing fails.
        if (calls.size() == failingCall_) return false;
        std::copy(bytes.begin(), bytes.end(), image.begin() + track * 4096);
        return true;
    }
    std::optional<std::size_t> failingCall_;
};

// Both ends are included: zeroTracks(18, 34) gives 17 calls.
std::vector<std::string> zeroTracks(unsigned first, unsigned last) {
    std::vector<std::string> calls;
    for (unsigned track = first; track <= last; ++track)
        calls.push_back("Z" + std::to_string(track));
    return calls;
}

std::vector<std::string> joined(std::vector<std::vector<std::string>> pieces) {
    std::vector<std::string> all;
    for (const auto& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

// In place makes 17 + 1 + 17 = 35 calls. Last makes 36, as track 17 is first written with zeros
// and then again as the catalog track. Both must leave the same image.
TEST(BlankVolume, GivesEveryTrackOnceInPlaceOrTheCatalogTrackLastOverItsZeros) {
    const struct {
        const char* order;
        CatalogTrackOrder value;
        std::vector<std::string> calls;
    } cases[] = {
        {"in place", CatalogTrackOrder::inPlace,
         joined({zeroTracks(0, 16), {"C"}, zeroTracks(18, 34)})},
        {"last", CatalogTrackOrder::last, joined({zeroTracks(0, 34), {"C"}})},
    };
    for (const auto& c : cases) {
        RecordingTracks tracks;
        EXPECT_EQ(writeBlankVolume(tracks, {}, c.value), BlankVolumeWrite::written) << c.order;
        EXPECT_EQ(tracks.calls, c.calls) << c.order;
        EXPECT_EQ(tracks.image, expectedBlankImage()) << c.order;
    }
}

// The same call number means a different track in each order: call 18 is Z17 when the catalog
// track comes last, but C when it is in place. The expected lists end with the failing call, so a
// further write after a failure would show up.
TEST(BlankVolume, StopsAtTheFirstTrackNotWrittenAndSaysWhichKind) {
    const struct {
        const char* what;
        CatalogTrackOrder order;
        std::size_t failingCall;
        BlankVolumeWrite result;
        std::vector<std::string> calls;
    } cases[] = {
        {"first zero track", CatalogTrackOrder::last, 1, BlankVolumeWrite::zeroTrackFailed, {"Z0"}},
        {"zero track 17", CatalogTrackOrder::last, 18, BlankVolumeWrite::zeroTrackFailed,
         zeroTracks(0, 17)},
        {"catalog track last", CatalogTrackOrder::last, 36, BlankVolumeWrite::catalogTrackFailed,
         joined({zeroTracks(0, 34), {"C"}})},
        {"catalog track in place", CatalogTrackOrder::inPlace, 18,
         BlankVolumeWrite::catalogTrackFailed, joined({zeroTracks(0, 16), {"C"}})},
        {"last zero track", CatalogTrackOrder::inPlace, 35, BlankVolumeWrite::zeroTrackFailed,
         joined({zeroTracks(0, 16), {"C"}, zeroTracks(18, 34)})},
    };
    for (const auto& c : cases) {
        RecordingTracks tracks(c.failingCall);
        EXPECT_EQ(writeBlankVolume(tracks, {}, c.order), c.result) << c.what;
        EXPECT_EQ(tracks.calls, c.calls) << c.what;
    }
}

// The title goes in at 0x08 of the table of contents; one too long for the room before the
// geometry at 0x27 is cut, so that a 0x00 still ends it.
TEST(BlankVolume, CarriesTheTitleInItsTableOfContents) {
    const struct {
        const char* what;
        Bytes title;
        Bytes stored;
    } cases[] = {
        {"short", {0xD4, 0xCF, 0xCD, 0xA0, 0xB3}, {0xD4, 0xCF, 0xCD, 0xA0, 0xB3}},
        {"longest", Bytes(30, 0xC1), Bytes(30, 0xC1)},
        {"too long", Bytes(31, 0xC1), Bytes(30, 0xC1)},
    };
    for (const auto& c : cases) {
        // Only the title bytes differ from the untitled image. Thirty of them fill 0x08 to 0x25
        // and leave 0x26 as the ending 0x00; a 31st would overwrite it.
        Bytes expected = expectedBlankImage();
        std::copy(c.stored.begin(), c.stored.end(), expected.begin() + vtocByte(VTOC_TITLE));
        RecordingTracks tracks;
        EXPECT_EQ(writeBlankVolume(tracks, c.title, CatalogTrackOrder::inPlace),
                  BlankVolumeWrite::written);
        EXPECT_EQ(tracks.image, expected) << c.what;
    }
}

}  // namespace

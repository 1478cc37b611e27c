#include "volume_opening.h"

#include "geometry.h"
#include "vtoc.h"

namespace {

// The bytes part `part` has of the image, when fewer than a volume needs.
std::optional<std::uint64_t> shortPartBytes(const DiskImage& image, unsigned part) {
    const std::uint64_t partBytes = image.byteLength() - (part - 1) * BYTES_PER_VOLUME;
    if (partBytes >= BYTES_PER_VOLUME) return std::nullopt;
    return partBytes;
}

// Whether a part of this many bytes holds its table of contents whole, the least a check
// needs to read the rest as far as it goes.
bool holdsVtoc(std::uint64_t partBytes) {
    const std::uint64_t vtocEnd =
        (volumeRecord({CATALOG_TRACK, VTOC_SECTOR}) + 1) * std::uint64_t(SECTOR_SIZE);
    return partBytes >= vtocEnd;
}

}  // namespace

OpenedVolume openVolume(DiskImage image, const VolumeOpening& how) {
    using Refusal = OpenedVolume::Refusal;
    OpenedVolume opened;
    opened.part = how.part;
    if (how.hold && how.hold->wait(image, how.hold->kind) == HoldOutcome::heldByAnother) {
        opened.refusal = Refusal::heldByAnother;
        return opened;
    }
    if (how.shortImage != ShortImage::notMeasured) {
        if (how.part == 2 && volumesIn(image.recordCount()) < 2) {
            opened.refusal = Refusal::noSuchPart;
            return opened;
        }
        opened.partBytes = shortPartBytes(image, how.part);
        if (opened.partBytes &&
            (how.shortImage == ShortImage::refused || !holdsVtoc(*opened.partBytes))) {
            opened.refusal = Refusal::tooShort;
            return opened;
        }
    }
    image.selectVolume(how.part);
    opened.volume.emplace(std::move(image));
    if (how.hold && how.hold->kind == HoldKind::shared) opened.volume->image().release();
    return opened;
}

ImageLength imageLengthOf(std::uint64_t bytes) {
    if (bytes == BYTES_PER_VOLUME) return ImageLength::oneVolume;
    if (bytes == 2 * BYTES_PER_VOLUME) return ImageLength::twoVolumes;
    if (bytes < BYTES_PER_VOLUME) return ImageLength::shorterThanAVolume;
    return volumesIn(bytes / SECTOR_SIZE) == 1 ? ImageLength::readAsOne : ImageLength::readAsTwo;
}

/*
 * Covers the start of a run on an image: the banner, the refusal message, the choice of volume and
 * the opening itself. openVolume settles the part through askImagePart, passes the image on
 * together with the way to wait for its hold, and returns the volume or throws when another
 * program keeps the image.
 */
#include "opening.h"

#include "console.h"
#include "run_error.h"
#include "volume_opening.h"

void writeBanner(Console& console) {
    console.writeLine("");
    console.writeLine(" ");
    console.writeLine("");
}

void reportCannotOpen(Console& console, std::string_view hostPath) {
    console.write("\a Can't opening file : ");
    console.writeHostText(hostPath);
    console.writeLine("");
}

unsigned askImagePart(const DiskImage& image, Console& console) {
    if (!image.holdsTwoVolumes()) return 1;
    std::int64_t part;
    // Any other number brings the question again.
    do {
        console.write(" Enter file part (1/2):");
        part = console.readInteger();
    } while (part != 1 && part != 2);
    return unsigned(part);
}

void chooseImagePart(DiskImage& image, Console& console) {
    image.selectVolume(askImagePart(image, console));
}

Volume openVolume(Console& console, DiskImage image, HoldKind kind) {
    // Asked first, since the image is moved away in the opening call below.
    const unsigned part = askImagePart(image, console);
    const HoldWait waitHalfAMinute = [](DiskImage& held, HoldKind asked) {
        return held.hold(asked, HOLD_WAIT_MILLISECONDS);
    };
    OpenedVolume opened = openVolume(
        std::move(image), {part, ImageHold{kind, waitHalfAMinute}, ShortImage::notMeasured});
    // A refused hold has to throw here, before opened.volume is dereferenced.
    if (opened.refusal == OpenedVolume::Refusal::heldByAnother) {
        throw RunError{run_error_code::LOCK_VIOLATION, "holdImage"};
    }
    return std::move(*opened.volume);
}

#include "opening.h"

#include "console.h"
#include "run_error.h"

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

void chooseImagePart(DiskImage& image, Console& console) {
    image.selectVolume(1);
    if (!image.holdsTwoVolumes()) return;
    std::int64_t part;
    do {
        console.write(" Enter file part (1/2):");
        part = console.readInteger();
    } while (part != 1 && part != 2);
    image.selectVolume(unsigned(part));
}

void holdImage(DiskImage& image, HoldKind kind) {
    if (image.hold(kind, HOLD_WAIT_MILLISECONDS) == HoldOutcome::heldByAnother) {
        throw RunError{run_error_code::LOCK_VIOLATION, "holdImage"};
    }
}

Volume openVolume(Console& console, DiskImage image, HoldKind kind) {
    chooseImagePart(image, console);
    holdImage(image, kind);
    Volume volume(std::move(image));
    if (kind == HoldKind::shared) volume.image().release();
    return volume;
}

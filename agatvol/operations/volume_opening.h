#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "disk_image.h"
#include "sector_device.h"
#include "volume.h"

// How a program waits for another to let go of an image and what it says meanwhile: the
// programs of old wait half a minute in silence, the tool as long as its user says, and says
// that it waits. It takes the hold of `kind` and gives what came of it.
using HoldWait = std::function<HoldOutcome(DiskImage& image, HoldKind kind)>;

// Who holds an image while a volume of it is opened. A reader (shared) holds it while the
// volume is read, which the opening does whole, and lets go then; a writer (exclusively) from
// before the first read until the image is closed. Nobody holds an image that only the
// program itself sees, such as bytes in memory.
struct ImageHold {
    HoldKind kind;
    HoldWait wait;
};

// What an opening does with an image shorter than the part it opens.
enum class ShortImage {
    refused,      // a tool's open: nothing is opened
    readAsFar,    // for a check: opened all the same once the table of contents is there
    notMeasured,  // the programs of old: opened unmeasured, and a read past the end fails
};

struct VolumeOpening {
    unsigned part = 1;              // of an image that holds two volumes
    std::optional<ImageHold> hold;  // nothing: the image is not held
    ShortImage shortImage = ShortImage::refused;
};

// A volume opened, or why not.
struct OpenedVolume {
    enum class Refusal {
        heldByAnother,  // still, when the wait was over; nothing was read
        noSuchPart,     // part 2 of an image that holds one volume
        tooShort,       // see partBytes
    };
    std::optional<Volume> volume;
    std::optional<Refusal> refusal;  // when there is no volume
    unsigned part = 1;
    // The bytes the part has when a volume needs more: why it was refused, or that the volume
    // opened for a check is short.
    std::optional<std::uint64_t> partBytes;
};

// The one open of a volume for every front end: selects the part, holds the image as asked,
// measures it, reads the table of contents and scans the volume (see Volume), then lets go of
// a reader's hold. A refused open drops the image, and with it any hold; a fault of a read on
// the way ends as the run-time error it is.
OpenedVolume openVolume(DiskImage image, const VolumeOpening& how);

// What an image file's length says of it. An Agat image is one volume, 143,360 bytes, or
// two one behind the other; a file of any other length is most likely something else, and
// is read all the same as the volumes volumesIn finds in it.
enum class ImageLength {
    oneVolume,
    twoVolumes,
    shorterThanAVolume,  // refused as too short, or checked as far as it goes
    readAsOne,           // longer than a volume by less than a sector
    readAsTwo,           // any other length
};

ImageLength imageLengthOf(std::uint64_t bytes);

#pragma once

#include <cstdint>
#include <string_view>

#include "disk_image.h"
#include "volume.h"

class Console;

// The blank lines both programs start with.
void writeBanner(Console& console);

// "Can't opening file : " and the path as the command line gave it.
void reportCannotOpen(Console& console, std::string_view hostPath);

// The volume of the image that the run works on: the first, unless the image holds two and
// the user says which one.
unsigned askImagePart(const DiskImage& image, Console& console);
// The same, with the image set to it.
void chooseImagePart(DiskImage& image, Console& console);

// How long a run waits for another program to let go of its image.
constexpr std::uint64_t HOLD_WAIT_MILLISECONDS = 30000;

// The volume a run works on: asks for the image part when the image holds two volumes, then
// holds the image and reads the table of contents of the chosen one, kept for the whole
// run. A writer holds it on (exclusively) until the image is closed; a reader's shared hold
// ends once the volume is read, which is all the reading it does of the image. When another
// program still holds the image after the wait, the run ends with the run-time error 33
// before the first read; a file system that gives no holds is worked on without one. The
// image is read as it is, however short: a read past its end ends the run.
Volume openVolume(Console& console, DiskImage image, HoldKind kind);

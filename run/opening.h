#pragma once

#include <memory>
#include <string_view>

#include "disk_image.h"
#include "vtoc.h"

class Console;

// The blank lines both programs start with.
void writeBanner(Console& console);

// "Can't opening file : " and the path as the command line gave it.
void reportCannotOpen(Console& console, std::string_view hostPath);

// The volume of the image that the run works on: the first, unless the image holds two and
// the user says which one.
void chooseImagePart(DiskImage& image, Console& console);

// The volume a run works on: the open image, set to the image part the user chose, and its
// table of contents, read once and kept for the whole run.
struct OpenVolume {
    DiskImage image;
    Vtoc vtoc;
};

// Asks for the image part when the image holds two volumes, then reads the table of
// contents of the chosen one.
OpenVolume openVolume(Console& console, DiskImage image);

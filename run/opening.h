#pragma once

#include <memory>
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
void chooseImagePart(DiskImage& image, Console& console);

// The volume a run works on: asks for the image part when the image holds two volumes, then
// reads the table of contents of the chosen one, kept for the whole run.
Volume openVolume(Console& console, DiskImage image);

#pragma once

#include <optional>
#include <string>

#include "disk_image.h"
#include "vtoc.h"

class HostFiles;

// One volume of an image, with its table of contents.
struct ImageVolume {
    DiskImage image;
    Vtoc vtoc;
};

// Volume `part` (1 or 2) of the image at `path`; nothing when it cannot be had, and `error`
// then says why. Faults in reading it later end as run-time errors, like the extractor's.
std::optional<ImageVolume> openVolumeForReading(HostFiles& files, const std::string& path,
                                                unsigned part, std::string& error);
// The same for reading and writing.
std::optional<ImageVolume> openVolumeForWriting(HostFiles& files, const std::string& path,
                                                unsigned part, std::string& error);

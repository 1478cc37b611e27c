#include "read_volume.h"

#include "host_files.h"

std::optional<ReadVolume> openVolumeForReading(HostFiles& files, const std::string& path,
                                               unsigned part, std::string& error) {
    auto device = files.openImageForReading(path, error);
    if (!device) return std::nullopt;
    DiskImage image(std::move(device));
    if (part == 2 && !image.holdsTwoVolumes()) {
        error = "the image holds one volume, so it has no part 2";
        return std::nullopt;
    }
    image.selectVolume(part);
    Vtoc vtoc = readVtoc(image);
    return ReadVolume{std::move(image), vtoc};
}

/*
 * Opens the image at a path through the host, for reading or for writing, and hands the device to
 * volumeOf, which picks the volume and reads its table of contents. Failure comes back as an empty
 * optional.
 */
#include "read_volume.h"

#include "host_files.h"

namespace {

std::optional<ImageVolume> volumeOf(std::unique_ptr<SectorDevice> device, unsigned part,
                                    std::string& error) {
    // The caller's open has put its reason in error by now, so it is left untouched.
    if (!device) return std::nullopt;
    DiskImage image(std::move(device));
    if (part == 2 && !image.holdsTwoVolumes()) {
        error = "the image holds one volume, so it has no part 2";
        return std::nullopt;
    }
    // readVtoc is given no part number, so the volume has to be selected before it runs.
    image.selectVolume(part);
    Vtoc vtoc = readVtoc(image);
    return ImageVolume{std::move(image), vtoc};
}

}  // namespace

std::optional<ImageVolume> openVolumeForReading(HostFiles& files, const std::string& path,
                                                unsigned part, std::string& error) {
    return volumeOf(files.openImageForReading(path, error), part, error);
}

std::optional<ImageVolume> openVolumeForWriting(HostFiles& files, const std::string& path,
                                                unsigned part, std::string& error) {
    auto device = files.openImage(path);
    // The host's reason, unless the image can be read and only writing is refused.
    if (!device && files.openImageForReading(path, error)) error = "cannot be opened for writing";
    return volumeOf(std::move(device), part, error);
}

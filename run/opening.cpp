#include "opening.h"

#include "console.h"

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

OpenVolume openVolume(Console& console, DiskImage image) {
    chooseImagePart(image, console);
    Vtoc vtoc = readVtoc(image);
    return {std::move(image), vtoc};
}

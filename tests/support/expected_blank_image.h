/*
 * Builds a volume image that is zero except for track 17, from literal offsets rather than the
 * library's constants.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// The blank catalog track, written out from the format's table.
inline std::vector<std::uint8_t> expectedBlankImage() {
    std::vector<std::uint8_t> image(143360, 0x00);
    std::uint8_t* vtoc = image.data() + 17 * 4096;
    const std::vector<std::uint8_t> identity = {0x11, 0x0F, 0x00, 0x00, 0x00, 0xFE};
    const std::vector<std::uint8_t> geometry = {0x11, 0x01, 0x00, 0x00, 0x23, 0x10, 0x00, 0x01};
    std::copy(identity.begin(), identity.end(), vtoc + 0x01);
    std::copy(geometry.begin(), geometry.end(), vtoc + 0x30);
    vtoc[0x27] = 0x7A;
    // Tracks 0 and 17 keep zero map bytes, so none of their sectors reads as free.
    for (unsigned track = 1; track <= 34; ++track) {
        if (track == 17) continue;
        vtoc[0x38 + 4 * track] = 0xFF;
        vtoc[0x39 + 4 * track] = 0xFF;
    }
    // Sector 15 links to 14, and so on down to 1, whose zero link ends the chain.
    for (unsigned sector = 15; sector >= 2; --sector) {
        vtoc[256 * sector + 1] = 0x11;
        vtoc[256 * sector + 2] = std::uint8_t(sector - 1);
    }
    return image;
}

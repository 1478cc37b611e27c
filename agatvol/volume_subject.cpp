/*
 * Adds the part number to an image's name only when asked.
 */
#include "volume_subject.h"

std::string volumeSubject(const std::string& image, unsigned part, bool oneOfTwo) {
    return oneOfTwo ? image + " part " + std::to_string(part) : image;
}

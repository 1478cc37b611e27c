#pragma once

#include <string>

// A volume as messages name it: "IMAGE", or "IMAGE part 2" when the image holds two volumes
// and what is said goes over both, so that a message tells which one it is of.
std::string volumeSubject(const std::string& image, unsigned part, bool oneOfTwo);

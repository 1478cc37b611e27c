#pragma once

#include <stdexcept>

#include "volume_change.h"

// The change of a volume a test expects to be writable; a volume the scan refuses ends the
// test with an exception that says so.
inline VolumeChange changeOf(Volume& volume) {
    auto change = volume.change();
    if (!change) throw std::runtime_error("the scan does not find the volume writable");
    return *change;
}

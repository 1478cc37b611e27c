#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "host_encoding.h"

// The host file name of an Agat name, in the host's encoding: one name inside the folder
// whatever the Agat name holds, and one that Windows takes as it is on every platform, so
// that the files travel. A character Windows refuses, DEL, and the blanks and dots at the
// end, which Windows drops, become "_"; a device's name (CON, LPT1, ...) gets "_" after
// it; an empty name is "_".
std::string safeFileName(const HostEncoding& encoding, std::span<const std::uint8_t> agatName);

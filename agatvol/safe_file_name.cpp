/*
 * Converts the Agat name to host text first and replaces characters afterwards, so that the rules
 * are applied to the host's own bytes.
 */
#include "safe_file_name.h"

#include <algorithm>

#include "text_decoding.h"
#include "windows_file_names.h"

std::string safeFileName(const HostEncoding& encoding, std::span<const std::uint8_t> agatName) {
    std::string name = encoding.toHostPlain(agatToCp866(agatName));
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == 0x7F || forbiddenInWindowsName(c); },
        '_');
    // Windows drops trailing blanks and dots, and "." and ".." are folders.
    for (auto c = name.rbegin(); c != name.rend() && (*c == ' ' || *c == '.'); ++c) *c = '_';
    if (name.empty()) name = "_";
    // Device names are checked last, on the final spelling: "CON " has already become "CON_" here.
    return avoidingDeviceNames(std::move(name));
}

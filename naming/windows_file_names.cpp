/*
 * Settles a name in two passes. Refused characters become "_" one for one, then the part before
 * the first dot is compared, in capitals and without trailing blanks, with the device names, and a
 * match gets "_" at that dot.
 */
#include "windows_file_names.h"

#include <algorithm>
#include <string_view>

namespace {

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool isDeviceName(std::string_view base) {
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    std::string upper(base);
    std::transform(upper.begin(), upper.end(), upper.begin(), asciiUpper);
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
    // COM0 and LPT0 are no devices: Windows numbers its ports from 1.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
           upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

bool forbiddenInWindowsName(char c) {
    // The cast matters where char is signed: bytes from 0x80 up, as in Cyrillic names, would be
    // negative and count as control codes.
    return static_cast<unsigned char>(c) < 0x20 ||
           std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

std::string avoidingDeviceNames(std::string name) {
    // Without a dot, find gives npos; the minimum turns it into the length, so "_" goes at the
    // end.
    const std::size_t baseEnd = std::min(name.find('.'), name.size());
    if (isDeviceName(std::string_view(name).substr(0, baseEnd))) name.insert(baseEnd, 1, '_');
    return name;
}

std::string windowsFileName(std::string name) {
    std::replace_if(name.begin(), name.end(), forbiddenInWindowsName, '_');
    return avoidingDeviceNames(std::move(name));
}

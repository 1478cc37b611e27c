#include "host_file_names.h"

#include <algorithm>
#include <cctype>

#include "text_decoding.h"
#include "utf8.h"
#include "windows_file_names.h"

std::string safeFileName(const HostEncoding& encoding, std::span<const std::uint8_t> agatName) {
    std::string name = encoding.toHostPlain(agatToCp866(agatName));
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == 0x7F || forbiddenInWindowsName(c); },
        '_');
    // Windows drops trailing blanks and dots, and "." and ".." are folders.
    for (auto c = name.rbegin(); c != name.rend() && (*c == ' ' || *c == '.'); ++c) *c = '_';
    if (name.empty()) name = "_";
    return avoidingDeviceNames(std::move(name));
}

std::string UniqueNames::claim(const std::string& name) {
    for (unsigned copy = 1;; ++copy) {
        const std::string candidate = copy == 1 ? name : name + "~" + std::to_string(copy);
        std::string key = candidate;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (taken_.insert(key).second) return candidate;
    }
}

std::string imageStem(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A leading dot starts a name rather than an extension: ".dsk" stays as it is.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name.empty() ? "_" : name;
}

std::string shownName(const HostEncoding& encoding, std::string_view cp866Name) {
    std::string shown;
    shown.reserve(cp866Name.size() * 3);
    for (char c : cp866Name) {
        const auto code = std::uint8_t(c);
        const bool control = code < 0x20 || code == 0x7F;
        if (control && encoding.isUtf8()) {
            // U+2400 onwards pictures each control code by its name: distinct names stay
            // distinct on screen, and no control code reaches the terminal.
            utf8::append(shown, code == 0x7F ? U'\u2421' : char32_t(U'\u2400' + code));
        } else if (c == '\a' || c == '\n' || c == '\r') {
            shown += '?';
        } else {
            encoding.appendHost(shown, code);
        }
    }
    return shown;
}

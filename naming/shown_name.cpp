#include "shown_name.h"

#include "host_encoding.h"
#include "utf8.h"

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

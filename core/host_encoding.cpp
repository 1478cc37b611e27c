/*
 * Converts between code page 866 and the host's encoding. One flag, fixed at construction, chooses
 * between copying bytes unchanged and going through Unicode. Both outgoing conversions rely on
 * appendHost to apply that choice.
 */
#include "host_encoding.h"

#include "cp866.h"
#include "utf8.h"

void HostEncoding::appendHost(std::string& out, std::uint8_t cp866Code) const {
    if (passThrough_) {
        out += char(cp866Code);
        return;
    }
    utf8::append(out, cp866ToUnicode(cp866Code));
}

std::string HostEncoding::toHost(std::string_view cp866Text) const {
    std::string out;
    // Two bytes per character is only an estimate: a box-drawing glyph takes three in UTF-8.
    out.reserve(cp866Text.size() * 2);
    for (char c : cp866Text) appendHost(out, std::uint8_t(c));
    return out;
}

std::string HostEncoding::toHostPlain(std::string_view cp866Text) const {
    std::string out;
    for (char c : cp866Text) {
        const auto code = std::uint8_t(c);
        // With a UTF-8 host, code 0x01 stays byte 0x01 here, whereas toHost writes it as U+263A.
        if (code < 0x20 || code == 0x7F) {
            out += c;
        } else {
            appendHost(out, code);
        }
    }
    return out;
}

std::string HostEncoding::fromHost(std::string_view hostText) const {
    if (passThrough_) return std::string(hostText);
    return cp866FromUtf8(hostText);
}

std::string_view HostEncoding::firstCharacters(std::string_view hostText,
                                               std::size_t maxCharacters) const {
    if (passThrough_) return hostText.substr(0, maxCharacters);
    std::size_t bytes = 0;
    for (std::size_t count = 0; count < maxCharacters && bytes < hostText.size(); ++count) {
        bytes += utf8::decodeFirst(hostText.substr(bytes)).length;
    }
    return hostText.substr(0, bytes);
}

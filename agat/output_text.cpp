#include "output_text.h"

#include "charset.h"
#include "host_encoding.h"

std::string agatToCp866(std::span<const std::uint8_t> codes) {
    std::string text;
    text.reserve(codes.size());
    for (std::uint8_t code : codes) text += char(agatToPcChar(code));
    return text;
}

std::string outputText(std::string_view cp866Text, TextEncoding encoding, bool crlf) {
    std::string lines;
    lines.reserve(cp866Text.size());
    for (std::size_t i = 0; i < cp866Text.size(); ++i) {
        const bool crOfCrLf =
            cp866Text[i] == '\r' && i + 1 < cp866Text.size() && cp866Text[i + 1] == '\n';
        if (!crOfCrLf || crlf) lines += cp866Text[i];
    }
    if (encoding == TextEncoding::cp866) return lines;
    return HostEncoding::utf8().toHostPlain(lines);
}

std::string shownName(const HostEncoding& encoding, std::string_view cp866Name) {
    std::string safe(cp866Name);
    for (char& c : safe) {
        if (c == '\a' || c == '\n' || c == '\r') c = '?';
    }
    return encoding.toHost(safe);
}

#include "output_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "agat_text.h"
#include "charset.h"
#include "host_encoding.h"
#include "utf8.h"

namespace {

// What an Agat code of a text becomes in a file, at most three bytes, packed in the host's
// byte order so that one 32-bit store writes them in order.
struct OutputCode {
    std::uint32_t bytes;
    std::uint32_t length;
};
using OutputCodes = std::array<OutputCode, 256>;

OutputCode packed(std::string_view bytes) {
    std::array<char, 4> inOrder{};
    std::copy(bytes.begin(), bytes.end(), inOrder.begin());
    return {std::bit_cast<std::uint32_t>(inOrder), std::uint32_t(bytes.size())};
}

// Every code's output once, the line end included, so that a text converts by table at
// nearly the speed of a copy. Control codes stay themselves.
OutputCodes makeOutputCodes(TextEncoding encoding, bool crlf) {
    OutputCodes codes{};
    for (unsigned code = 0; code < 256; ++code) {
        const std::string pc(1, char(agatToPcChar(std::uint8_t(code))));
        codes[code] =
            packed(encoding == TextEncoding::cp866 ? pc : HostEncoding::utf8().toHostPlain(pc));
    }
    codes[AGAT_LINE_END] = packed(crlf ? "\r\n" : "\n");
    return codes;
}

const OutputCodes& outputCodes(TextEncoding encoding, bool crlf) {
    static const std::array<OutputCodes, 4> tables = {
        makeOutputCodes(TextEncoding::utf8, false), makeOutputCodes(TextEncoding::utf8, true),
        makeOutputCodes(TextEncoding::cp866, false), makeOutputCodes(TextEncoding::cp866, true)};
    return tables[(encoding == TextEncoding::cp866 ? 2 : 0) + (crlf ? 1 : 0)];
}

}  // namespace

void appendOutputText(std::span<const std::uint8_t> agatText, TextEncoding encoding, bool crlf,
                      std::string& out) {
    const OutputCodes& codes = outputCodes(encoding, crlf);
    const std::size_t start = out.size();
    // Room for four bytes a code: each store writes four, of which the last may be spare.
    out.resize(start + agatText.size() * 4);
    char* at = out.data() + start;
    for (std::uint8_t code : agatText) {
        const OutputCode& output = codes[code];
        std::memcpy(at, &output.bytes, sizeof output.bytes);
        at += output.length;
    }
    out.resize(std::size_t(at - out.data()));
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

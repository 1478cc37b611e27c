#include "text_decoding.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "agat_text.h"
#include "charset.h"
#include "cp866.h"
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
    std::uint32_t word;
    std::memcpy(&word, inOrder.data(), sizeof word);
    return {word, std::uint32_t(bytes.size())};
}

// A code page 866 character in UTF-8. The only control codes the Agat has, BEL, LF and CR,
// are themselves among the code page's characters too, not the pictures the other control
// codes show on screen, so a file keeps them as the text holds them.
std::string utf8Of(std::uint8_t cp866Code) {
    std::string bytes;
    utf8::append(bytes, cp866ToUnicode(cp866Code));
    return bytes;
}

// Every code's output once, the line end included, so that a text converts by table at
// nearly the speed of a copy.
OutputCodes makeOutputCodes(TextEncoding encoding, bool crlf) {
    OutputCodes codes{};
    for (unsigned code = 0; code < 256; ++code) {
        const std::uint8_t pc = agatToPcChar(std::uint8_t(code));
        codes[code] =
            packed(encoding == TextEncoding::cp866 ? std::string(1, char(pc)) : utf8Of(pc));
    }
    codes[AGAT_LINE_END] = packed(crlf ? "\r\n" : "\n");
    return codes;
}

// Each form's table is made when first used: a run uses one form, and the extractor's short
// run is not to pay for the other three.
template <TextEncoding encoding, bool crlf>
const OutputCodes& outputCodesOf() {
    static const OutputCodes codes = makeOutputCodes(encoding, crlf);
    return codes;
}

const OutputCodes& outputCodes(TextEncoding encoding, bool crlf) {
    if (encoding == TextEncoding::cp866) {
        return crlf ? outputCodesOf<TextEncoding::cp866, true>()
                    : outputCodesOf<TextEncoding::cp866, false>();
    }
    return crlf ? outputCodesOf<TextEncoding::utf8, true>()
                : outputCodesOf<TextEncoding::utf8, false>();
}

}  // namespace

void appendOutputText(std::span<const std::uint8_t> agatText, TextEncoding encoding, bool crlf,
                      std::string& out) {
    const OutputCodes& codes = outputCodes(encoding, crlf);
    const auto text = untilTextEnd(agatText);
    const std::size_t start = out.size();
    // Room for four bytes a code: each store writes four, of which the last may be spare.
    out.resize(start + text.size() * 4);
    char* at = out.data() + start;
    for (std::uint8_t code : text) {
        const OutputCode& output = codes[code];
        std::memcpy(at, &output.bytes, sizeof output.bytes);
        at += output.length;
    }
    out.resize(std::size_t(at - out.data()));
}

std::string agatToCp866(std::span<const std::uint8_t> codes) {
    std::string text(codes.size(), '\0');
    std::transform(codes.begin(), codes.end(), text.begin(),
                   [](std::uint8_t code) { return char(agatToPcChar(code)); });
    return text;
}

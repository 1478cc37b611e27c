/*
 * Prepares PC text and names for storing and answers two questions about names and paths. Text and
 * names both pass through readyText, which settles the encoding, converts to code page 866 and
 * refuses what cannot be stored unless lossy is set. Nothing here touches a volume.
 */
#include "store_operation.h"

#include <algorithm>

#include "file_name.h"
#include "name_key.h"
#include "utf8.h"

// Lines count from 1, so 0 is free to mean that the bytes are valid UTF-8 throughout, as empty
// input is.
unsigned firstNonUtf8Line(std::span<const std::uint8_t> pcBytes) {
    std::string_view rest(reinterpret_cast<const char*>(pcBytes.data()), pcBytes.size());
    unsigned line = 1;
    bool afterCr = false;
    while (!rest.empty()) {
        const utf8::Decoded next = utf8::decodeFirst(rest);
        if (next.character == utf8::INVALID) return line;
        // CR LF counts once, at the CR: in "a", CR, LF, then a bad byte, the answer is 2, not 3. A
        // lone CR or LF counts too.
        if (next.character == U'\r' || (next.character == U'\n' && !afterCr)) ++line;
        afterCr = next.character == U'\r';
        rest.remove_prefix(next.length);
    }
    return 0;
}

ReadyText readyText(std::span<const std::uint8_t> pcBytes, std::optional<TextEncoding> encoding,
                    bool lossy) {
    if (pcBytes.size() > LONGEST_PC_TEXT) return {TextRefusal::tooLong, {}, {}, 0};
    // An encoding that was given is taken without this test, and badLine stays 0. Otherwise one
    // invalid sequence makes the whole text code page 866, and badLine tells where it was.
    const unsigned badLine = encoding ? 0 : firstNonUtf8Line(pcBytes);
    const TextEncoding taken =
        encoding.value_or(badLine == 0 ? TextEncoding::utf8 : TextEncoding::cp866);
    TextForAgat text = textForAgat(pcBytes, taken, lossy);
    // A refused text comes back without its bytes but with the unstorable characters, so the
    // caller can name them.
    const bool refused = text.unstorableCount > 0 && !lossy;
    return {refused ? TextRefusal::unstorable : TextRefusal::none,
            refused ? std::vector<std::uint8_t>{} : std::move(text.cp866),
            std::move(text.unstorable),
            text.unstorableCount,
            taken,
            encoding ? EncodingChoice::told : EncodingChoice::detected,
            badLine};
}

ReadyText readyName(std::string_view cp866Name, bool lossy) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(cp866Name.data()),
                          cp866Name.size());
    return readyText(bytes, TextEncoding::cp866, lossy);
}

NameFromPath nameFromPath(std::string_view cp866Path, bool lossy) {
    NameFromPath name{readyName(agatNameFromPath(cp866Path), lossy), {}};
    if (name.ready.refusal == TextRefusal::none) {
        const std::string_view cp866(reinterpret_cast<const char*>(name.ready.cp866.data()),
                                     name.ready.cp866.size());
        // Left empty on a refusal, so check ready.refusal before using the codes.
        name.catalogCodes = catalogNameCodes(cp866);
    }
    return name;
}

bool isSameStoredName(std::span<const std::uint8_t> agatName,
                      std::span<const std::uint8_t> otherName) {
    return nameKey(agatName) == nameKey(otherName);
}

namespace {

bool allDigits(std::string_view text) {
    // Empty is refused, so "/dev/fd/" without a number is no stream.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isUnnamedStreamPath(std::string_view path) {
    if (path == "/dev/stdin") return true;
    for (std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (path.starts_with(folder) && allDigits(path.substr(folder.size()))) return true;
    }
    // /proc/PID/fd/N: a process's descriptors, as another program may hand them on.
    constexpr std::string_view PROC = "/proc/";
    constexpr std::string_view FD = "/fd/";
    if (!path.starts_with(PROC)) return false;
    const std::string_view rest = path.substr(PROC.size());
    // For /proc/12/fd/3 the rest is "12/fd/3", split into "12" and "3"; a further path behind the
    // number fails the digit test.
    const std::size_t fd = rest.find(FD);
    return fd != std::string_view::npos && allDigits(rest.substr(0, fd)) &&
           allDigits(rest.substr(fd + FD.size()));
}

#include "store_operation.h"

#include <algorithm>

#include "file_name.h"
#include "name_key.h"
#include "utf8.h"

unsigned firstNonUtf8Line(std::span<const std::uint8_t> pcBytes) {
    std::string_view rest(reinterpret_cast<const char*>(pcBytes.data()), pcBytes.size());
    unsigned line = 1;
    bool afterCr = false;
    while (!rest.empty()) {
        const utf8::Decoded next = utf8::decodeFirst(rest);
        if (next.character == utf8::INVALID) return line;
        if (next.character == U'\r' || (next.character == U'\n' && !afterCr)) ++line;
        afterCr = next.character == U'\r';
        rest.remove_prefix(next.length);
    }
    return 0;
}

PreparedText prepareText(std::span<const std::uint8_t> pcBytes,
                         std::optional<TextEncoding> encoding, bool lossy) {
    if (pcBytes.size() > LONGEST_PC_TEXT) return {TextRefusal::tooLong, {}, {}, 0};
    const unsigned badLine = encoding ? 0 : firstNonUtf8Line(pcBytes);
    const TextEncoding taken =
        encoding.value_or(badLine == 0 ? TextEncoding::utf8 : TextEncoding::cp866);
    TextForAgat text = textForAgat(pcBytes, taken, lossy);
    const bool refused = text.unstorableCount > 0 && !lossy;
    return {refused ? TextRefusal::unstorable : TextRefusal::none,
            refused ? std::vector<std::uint8_t>{} : std::move(text.cp866),
            std::move(text.unstorable),
            text.unstorableCount,
            taken,
            encoding ? EncodingChoice::told : EncodingChoice::detected,
            badLine};
}

PreparedText readyName(std::string_view name, TextEncoding encoding, bool lossy) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
    return prepareText(bytes, encoding, lossy);
}

namespace {

// The byte where each character of `text` starts, and its end: one byte a character in code
// page 866, a sequence in UTF-8 (a byte that is not UTF-8 alone).
std::vector<std::size_t> characterStarts(std::string_view text, TextEncoding encoding) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size();) {
        starts.push_back(at);
        at += encoding == TextEncoding::utf8 ? utf8::decodeFirst(text.substr(at)).length : 1;
    }
    starts.push_back(text.size());
    return starts;
}

// The file name of a host path cut as agatNameFromPath cuts a code page 866 one, so that
// only the characters that go into the name are judged.
std::string cutFileName(std::string_view path, TextEncoding encoding) {
    const std::size_t folderEnd = path.find_last_of("\\:/");
    const std::string_view file =
        folderEnd == std::string_view::npos ? path : path.substr(folderEnd + 1);
    const std::vector<std::size_t> starts = characterStarts(file, encoding);
    const std::size_t characters = starts.size() - 1;
    // "." is one byte in either encoding and never inside a UTF-8 sequence.
    const std::size_t dotByte = file.find('.');
    std::size_t dot = characters;
    for (std::size_t i = 0; i < characters; ++i) {
        if (starts[i] == dotByte) dot = i;
    }
    const std::string_view base = file.substr(0, starts[std::min(dot, BASE_NAME_LENGTH)]);
    const std::size_t extensionEnd = std::min(dot + EXTENSION_LENGTH, characters);
    const std::string_view extension =
        dot == characters ? std::string_view()
                          : file.substr(starts[dot], starts[extensionEnd] - starts[dot]);
    return std::string(base) + std::string(extension);
}

}  // namespace

NameFromPath nameFromPath(std::string_view path, TextEncoding encoding, bool lossy) {
    NameFromPath name{readyName(cutFileName(path, encoding), encoding, lossy), {}};
    if (name.ready.refusal == TextRefusal::none) {
        // A substitute may be longer than its character ("..." for "…"): cut once more.
        const std::string cp866(name.ready.cp866.begin(), name.ready.cp866.end());
        name.catalogCodes = catalogNameCodes(agatNameFromPath(cp866));
    }
    return name;
}

bool isSameStoredName(std::span<const std::uint8_t> agatName,
                      std::span<const std::uint8_t> otherName) {
    return nameKey(agatName) == nameKey(otherName);
}

namespace {

bool allDigits(std::string_view text) {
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
    const std::size_t fd = rest.find(FD);
    return fd != std::string_view::npos && allDigits(rest.substr(0, fd)) &&
           allDigits(rest.substr(fd + FD.size()));
}

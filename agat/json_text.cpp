/*
 * Builds the JSON that `ls --json` prints, joining the strings by hand. Names and the title are
 * turned from code page 866 into UTF-8 and then escaped, while the image path is escaped just as
 * it comes. Optional fields bring their own leading comma, so an object stays well formed when
 * they are left out.
 */
#include "json_text.h"

#include <cstdio>

#include "host_encoding.h"
#include "text_decoding.h"

namespace {

std::string escaped(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        // Unsigned, as a plain char can be negative from 0x80 up: the bytes of a UTF-8 sequence
        // would then count as below 0x20 and be escaped one by one.
        const auto byte = std::uint8_t(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", unsigned(byte));
            out += code;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::string jsonString(std::string_view cp866Text) {
    return escaped(HostEncoding::utf8().toHostPlain(cp866Text));
}

namespace {

// An empty length becomes a bare null, so "bytes" is still there for an entry that could not be
// read.
std::string jsonNumber(const std::optional<std::uint64_t>& number) {
    return number ? std::to_string(*number) : "null";
}

// A B file's load address and length, and whether they and its entry agree with its lists.
std::string binaryFields(const std::optional<BinaryHeader>& header) {
    if (!header) return "";
    return ",\"address\":" + std::to_string(header->address) +
           ",\"length\":" + std::to_string(header->length) +
           ",\"lengthFitsSectors\":" + (header->longerThanItsSectors ? "false" : "true") +
           ",\"sectorsAgreeWithLists\":" + (header->countDiffers ? "false" : "true");
}

}  // namespace

std::string jsonListing(const std::string& imagePath, unsigned part, const std::string& cp866Title,
                        unsigned freeSectors, const std::vector<ListedEntry>& entries,
                        const std::vector<std::optional<std::uint64_t>>& lengths,
                        const std::vector<std::optional<BinaryHeader>>& headers) {
    std::string json = "{\"image\":" + escaped(imagePath) + ",\"part\":" + std::to_string(part) +
                       ",\"title\":" + jsonString(cp866Title) +
                       ",\"free\":" + std::to_string(freeSectors) + ",\"entries\":[";
    // `lengths` and `headers` must each be empty or hold one element per entry, in the same order,
    // as i indexes all three.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ListedEntry& entry = entries[i];
        const std::string name = agatToCp866(entry.name);
        const FileTypeCode type = typeWithoutLock(entry.type);
        // "type" is the letter without the lock mark; "code" is the type number as the entry holds
        // it.
        json += std::string(i ? "," : "") + "{\"name\":" + jsonString(name) + ",\"type\":\"" +
                fileTypeLetter(type) + "\",\"code\":" + std::to_string(entry.type) +
                ",\"locked\":" + (isLocked(entry) ? "true" : "false") +
                ",\"sectors\":" + std::to_string(entry.sectorCount) +
                (lengths.empty() ? "" : ",\"bytes\":" + jsonNumber(lengths[i])) +
                binaryFields(headers.empty() ? std::nullopt : headers[i]) + "}";
    }
    return json + "]}\n";
}

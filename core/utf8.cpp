/*
 * Converts between UTF-8, UTF-16 and single code points. decodeFirst does the validation for the
 * code here that reads UTF-8: toUtf16 and isWellFormed advance by the length it returns, which is
 * at least 1, so their loops end. append writes UTF-8, and fromUtf16 joins surrogate pairs before
 * calling it.
 */
#include "utf8.h"

#include <cstdint>

namespace utf8 {

// The caller must pass a valid code point, since surrogates and values above 0x10FFFF are not
// rejected here.
void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // U+0416 becomes D0 96: the top bits 0x10 go into the lead, the low six, 0x16, into the
        // continuation.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

struct LeadByte {
    std::size_t length;
    char32_t bits;
    char32_t smallest;  // below this the sequence is overlong
};

LeadByte classify(std::uint8_t lead) {
    if (lead < 0x80) return {1, lead, 0};
    if ((lead & 0xE0) == 0xC0) return {2, char32_t(lead & 0x1F), 0x80};
    if ((lead & 0xF0) == 0xE0) return {3, char32_t(lead & 0x0F), 0x800};
    if ((lead & 0xF8) == 0xF0) return {4, char32_t(lead & 0x07), 0x10000};
    // Continuation bytes and 0xF8-0xFF cannot start a sequence; length 0 says so.
    return {0, 0, 0};
}

}  // namespace

// The text must not be empty, because its first byte is read before any length check.
Decoded decodeFirst(std::string_view text) {
    const LeadByte lead = classify(std::uint8_t(text[0]));
    if (lead.length == 0 || lead.length > text.size()) return {INVALID, 1};
    char32_t value = lead.bits;
    for (std::size_t i = 1; i < lead.length; ++i) {
        const auto next = std::uint8_t(text[i]);
        if ((next & 0xC0) != 0x80) return {INVALID, 1};
        value = (value << 6) | (next & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // C0 80 decodes to 0, below the two-byte minimum 0x80, so it is refused as overlong.
    if (value < lead.smallest || value > 0x10FFFF || surrogate) return {INVALID, 1};
    return {value, lead.length};
}

std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Decoded next = decodeFirst(text);
        const char32_t c = next.character == INVALID ? REPLACEMENT : next.character;
        if (c < 0x10000) {
            out += char16_t(c);
        } else {
            // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00.
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        text.remove_prefix(next.length);
    }
    return out;
}

std::string fromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // The increment consumes the low half, so the loop does not meet it again as a lone
            // surrogate.
            append(out, 0x10000 + ((unit - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00));
        } else {
            append(out, high || low ? REPLACEMENT : unit);
        }
    }
    return out;
}

bool isWellFormed(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = decodeFirst(text.substr(at));
        if (decoded.character == INVALID) return false;
        at += decoded.length;
    }
    return true;
}

}  // namespace utf8

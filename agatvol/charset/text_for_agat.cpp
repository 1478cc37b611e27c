#include "text_for_agat.h"

#include <string_view>

#include "charset.h"
#include "cp866.h"
#include "lossy_substitutes.h"
#include "utf8.h"

namespace {

constexpr unsigned TAB_WIDTH = 8;

// One character of the input: what it is, and its code page 866 code when it has one.
struct PcCharacter {
    char32_t character;
    std::uint8_t code;
    bool inCodePage;
};

PcCharacter fromCp866(std::uint8_t code) {
    // Control codes are themselves in a text file, not the pictures a PC screen shows.
    const bool control = code < 0x20 || code == 0x7F;
    return {control ? char32_t(code) : cp866ToUnicode(code), code, true};
}

// The pictures of the control codes (☺ for 1, ...) go to those codes, which the Agat has
// no code for, so they are refused all the same.
PcCharacter fromUnicode(char32_t character) {
    const std::uint8_t code = unicodeToCp866(character);
    return {character, code, code != '?' || character == U'?'};
}

class Converter {
  public:
    explicit Converter(bool lossy) : lossy_(lossy) {}

    void add(const PcCharacter& pc) {
        if (pc.inCodePage && hasAgatCode(pc.code)) {
            store(pc.code);
        } else {
            refuse(pc);
        }
        // A line ends with CR LF, a lone CR or a lone LF.
        const bool cr = pc.inCodePage && pc.code == '\r';
        const bool lf = pc.inCodePage && pc.code == '\n';
        if (cr || (lf && !afterCr_)) ++line_;
        afterCr_ = cr;
    }

    TextForAgat take() { return std::move(result_); }

  private:
    void store(std::uint8_t code) {
        result_.cp866.push_back(code);
        column_ = code == '\r' || code == '\n' ? 0 : column_ + 1;
    }

    void refuse(const PcCharacter& pc) {
        if (result_.unstorable.size() < UNSTORABLE_SHOWN) {
            result_.unstorable.push_back({pc.character, pc.code, line_});
        }
        ++result_.unstorableCount;
        if (!lossy_) {
            store('?');
        } else if (pc.character == U'\t') {
            do store(' ');
            while (column_ % TAB_WIDTH != 0);
        } else {
            // A byte that is not UTF-8 has no substitute and becomes "?" like the rest.
            for (char32_t c : lossySubstitute(pc.character)) store(unicodeToCp866(c));
        }
    }

    bool lossy_;
    TextForAgat result_;
    unsigned line_ = 1;
    unsigned column_ = 0;
    bool afterCr_ = false;
};

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

}  // namespace

TextForAgat textForAgat(std::span<const std::uint8_t> text, TextEncoding encoding, bool lossy) {
    Converter converter(lossy);
    std::string_view rest(reinterpret_cast<const char*>(text.data()), text.size());
    if (encoding == TextEncoding::utf8 && rest.starts_with(BYTE_ORDER_MARK)) {
        rest.remove_prefix(BYTE_ORDER_MARK.size());
    }
    while (!rest.empty()) {
        PcCharacter pc;
        if (encoding == TextEncoding::cp866) {
            pc = fromCp866(std::uint8_t(rest.front()));
            rest.remove_prefix(1);
        } else {
            const utf8::Decoded next = utf8::decodeFirst(rest);
            pc = next.character == utf8::INVALID
                     ? PcCharacter{utf8::INVALID, std::uint8_t(rest.front()), false}
                     : fromUnicode(next.character);
            rest.remove_prefix(next.length);
        }
        converter.add(pc);
    }
    return converter.take();
}

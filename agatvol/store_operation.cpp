#include "store_operation.h"

#include "file_name.h"
#include "utf8.h"

TextEncoding guessedEncoding(std::span<const std::uint8_t> pcBytes) {
    const std::string_view bytes(reinterpret_cast<const char*>(pcBytes.data()), pcBytes.size());
    return utf8::isWellFormed(bytes) ? TextEncoding::utf8 : TextEncoding::cp866;
}

ReadyText readyText(std::span<const std::uint8_t> pcBytes, std::optional<TextEncoding> encoding,
                    bool lossy) {
    if (pcBytes.size() > LONGEST_PC_TEXT) return {TextRefusal::tooLong, {}, {}, 0};
    TextForAgat text = textForAgat(pcBytes, encoding.value_or(guessedEncoding(pcBytes)), lossy);
    const bool refused = text.unstorableCount > 0 && !lossy;
    return {refused ? TextRefusal::unstorable : TextRefusal::none,
            refused ? std::vector<std::uint8_t>{} : std::move(text.cp866),
            std::move(text.unstorable), text.unstorableCount};
}

std::vector<std::uint8_t> nameFromPath(std::string_view cp866Path) {
    return catalogNameCodes(agatNameFromPath(cp866Path));
}

#include "file_name.h"
#include "page_image.h"
#include "page_text.h"
#include "refusal_words.h"
#include "storable_name.h"
#include "text_for_agat.h"
#include "unstorable_text.h"
#include "utf8.h"
#include "volume.h"

namespace {

// The input made Agat text as put makes it; nothing, with what it refuses, when it cannot
// be stored as it is, and `unstorable` set when that is for characters the Agat lacks.
std::optional<TextForAgat> agatTextOf(const PageTextInput& input, std::vector<PageMessage>& said,
                                      bool& unstorable) {
    if (input.bytes.size() > LONGEST_PC_TEXT) {
        said.push_back({input.path, "too long for an Agat volume"});
        return std::nullopt;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(input.bytes.data()),
                                 input.bytes.size());
    const TextEncoding encoding = input.encoding.value_or(
        utf8::isWellFormed(bytes) ? TextEncoding::utf8 : TextEncoding::cp866);
    TextForAgat text = textForAgat(input.bytes, encoding, input.lossy);
    if (text.unstorableCount == 0 || input.lossy) return text;
    for (const Unstorable& found : text.unstorable) {
        said.push_back({input.path, unstorableOnLine(found, true)});
    }
    said.push_back({input.path, unstorableTotal(text)});
    unstorable = true;
    return std::nullopt;
}

// The name a text is stored under: the one typed, or the one made from its path.
std::optional<std::vector<std::uint8_t>> storedName(const PageTextInput& input,
                                                    std::vector<PageMessage>& said) {
    if (input.storeAs.empty()) {
        return catalogNameCodes(agatNameFromPath(PAGE_TEXT.fromHost(input.path)));
    }
    std::string problem;
    auto name = storableName(PAGE_TEXT, input.storeAs, LONGEST_PART_NAME, "--as", problem);
    if (!name) said.push_back({"", problem});
    return name;
}

}  // namespace

PagePut PageImage::put(unsigned part, const PageTextInput& input) {
    PagePut put;
    const auto name = storedName(input, put.messages);
    if (!name) return put;
    const auto text = agatTextOf(input, put.messages, put.unstorable);
    if (!text) return put;
    changeVolume(part, put.messages, [&](Volume& volume, const auto&) {
        const std::string refusal = storeRefusal(
            volume.storeText(*name, text->cp866, {input.replace, false}), shown(*name), input.path);
        if (!refusal.empty()) put.messages.push_back({name_, refusal});
    });
    return put;
}

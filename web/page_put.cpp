#include "file_name.h"
#include "page_change_words.h"
#include "page_image.h"
#include "page_text.h"
#include "store_operation.h"
#include "volume_change.h"

namespace {

// The name a text is stored under: the one typed, or the one made from its path; nothing,
// with why, when the one typed cannot be a name of the catalog.
std::optional<std::vector<std::uint8_t>> storedName(const PageTextInput& input,
                                                    std::vector<PageMessage>& said) {
    if (input.storeAs.empty()) {
        NameFromPath name = nameFromPath(input.path, TextEncoding::utf8, input.lossy);
        if (name.ready.refusal == TextRefusal::none) return std::move(name.catalogCodes);
        said.push_back({input.path, pageNameRefusal(name.ready)});
        return std::nullopt;
    }
    StorableName name = storableName(PAGE_TEXT, input.storeAs, LONGEST_PART_NAME);
    if (!name.codes) said.push_back({"", pageStoreAsRefusal(name, input.storeAs)});
    return std::move(name.codes);
}

// The path of a text stored before in the same put whose name this one's would land on;
// replacing it would overwrite what the same put has just stored.
const std::string* storedUnderTheSameName(const PageTextInput& input,
                                          const std::vector<std::uint8_t>& name) {
    if (!input.storeAs.empty()) return nullptr;
    for (const std::string& earlier : input.storedBefore) {
        const NameFromPath other = nameFromPath(earlier, TextEncoding::utf8, input.lossy);
        if (isSameStoredName(other.catalogCodes, name)) return &earlier;
    }
    return nullptr;
}

}  // namespace

PagePut PageImage::put(unsigned part, const PageTextInput& input) {
    PagePut put;
    const auto name = storedName(input, put.messages);
    if (!name) {
        // A name made from the file's that the Agat cannot hold is stored with substitutes
        // as a text's characters are.
        put.unstorable = input.storeAs.empty();
        return put;
    }
    if (const std::string* earlier = storedUnderTheSameName(input, *name)) {
        put.messages.push_back({name_, pageSameNameRefusal(input.path, shown(*name), *earlier)});
        return put;
    }
    const PreparedText text = prepareText(input.bytes, input.encoding, input.lossy);
    if (text.refusal != TextRefusal::none) {
        for (std::string& said : pageTextRefusal(text)) {
            put.messages.push_back({input.path, std::move(said)});
        }
        put.unstorable = text.refusal == TextRefusal::unstorable;
        return put;
    }
    changeVolume(part, put.messages, [&](VolumeChange& change) {
        const StoreResult stored = change.storeText(*name, text.cp866, {input.replace, false});
        StoreResult said = stored;
        said.other = shownName(PAGE_TEXT, stored.other);
        const std::string refusal = pageStoreRefusal(said, shown(*name), input.path);
        if (!refusal.empty()) put.messages.push_back({name_, refusal});
    });
    if (put.messages.empty()) put.storedAs = shown(*name);
    return put;
}

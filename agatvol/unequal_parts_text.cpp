/*
 * Builds the messages from one another: the long one starts with the reason, then adds each
 * entry's name, converted to code page 866, and its sector count.
 */
#include "unequal_parts_text.h"

#include "text_decoding.h"

std::string sectorsText(unsigned sectors) {
    // Zero takes the plural: "0 sectors".
    return std::to_string(sectors) + (sectors == 1 ? " sector" : " sectors");
}

std::string unequalPartsReason(std::string_view cp866Name) {
    return std::string(cp866Name) + ": its parts come in unequal numbers";
}

std::string unequalPartsText(std::string_view cp866Name, const std::vector<ListedEntry>& entries) {
    std::string text = unequalPartsReason(cp866Name) + ", so no text is joined from them: ";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += ", ";
        text += agatToCp866(entries[i].name) + " (" + sectorsText(entries[i].sectorCount) + ")";
    }
    return text;
}

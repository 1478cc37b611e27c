/*
 * Builds the message texts for a name that several files share, or whose parts make no text. The
 * texts are in code page 866: the typed name is used as given, and the stored names are converted
 * to it. The numbers shown are positions in the list, so the files must come in the order of their
 * `entry` numbers.
 */
#include "namesake_words.h"

#include "text_decoding.h"

namespace {

std::string sectorsText(unsigned sectors) {
    return std::to_string(sectors) + (sectors == 1 ? " sector" : " sectors");
}

// "NOTE0+NOTE1 (T, 83 sectors)": what tells one file of a name from another is its size.
std::string fileText(const StoredFile& file, bool withTypes) {
    std::string text;
    unsigned sectors = 0;
    for (const ListedEntry& entry : file.entries) {
        if (!text.empty()) text += "+";
        text += agatToCp866(entry.name);
        sectors += entry.sectorCount;
    }
    text += " (";
    if (withTypes) {
        // The first entry's type stands for the whole file, so `entries` must not be empty;
        // groupFiles joins only text entries.
        text += fileTypeLetter(typeWithoutLock(file.entries.front().type));
        text += ", ";
    }
    return text + sectorsText(sectors) + ")";
}

// One entry of another type anywhere turns the wording to "files" and makes namesakesText show the
// type letters.
bool allTexts(const std::vector<StoredFile>& files) {
    for (const StoredFile& file : files) {
        for (const ListedEntry& entry : file.entries) {
            if (!isTextEntry(entry)) return false;
        }
    }
    return true;
}

std::string namesCount(std::string_view cp866Name, const std::vector<StoredFile>& files) {
    return std::string(cp866Name) + " names " + std::to_string(files.size()) +
           (allTexts(files) ? " texts" : " files");
}

}  // namespace

std::string namesakesText(std::string_view cp866Name, const std::vector<StoredFile>& files) {
    const bool withTypes = !allTexts(files);
    std::string text = namesCount(cp866Name, files) + " (--entry 1 to " +
                       std::to_string(files.size()) + " chooses one): ";
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0) text += ", ";
        // Counts from 1, as numberNamesakes does.
        text += std::to_string(i + 1) + " " + fileText(files[i], withTypes);
    }
    return text;
}

// With two texts and entry 3: "NOTE names 2 texts, so --entry 3 names none".
std::string noSuchEntryText(std::string_view cp866Name, const std::vector<StoredFile>& files,
                            unsigned entry) {
    return namesCount(cp866Name, files) + ", so --entry " + std::to_string(entry) + " names none";
}

std::string entryMisplacedText(std::string_view cp866Name, bool pattern, bool texts) {
    return std::string("--entry chooses among ") + (texts ? "texts" : "files") +
           " that share a name, and " + std::string(cp866Name) +
           (pattern ? " is a pattern" : " names one");
}

std::string unequalPartsReason(std::string_view cp866Name) {
    return std::string(cp866Name) + ": its parts come in unequal numbers";
}

// Lists the entries one by one, repeated names included, as in "NOTE0 (3 sectors), NOTE0 (1
// sector), NOTE1 (2 sectors)"; groupFiles keeps the result as the file's `problem`.
std::string unequalPartsText(std::string_view cp866Name, const std::vector<ListedEntry>& entries) {
    std::string text = unequalPartsReason(cp866Name) + ", so no text is joined from them: ";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += ", ";
        text += agatToCp866(entries[i].name) + " (" + sectorsText(entries[i].sectorCount) + ")";
    }
    return text;
}

/*
 * Builds the sentences for refused stores, deletions and renames from outcome values and names
 * alone, without touching a volume. A store or rename that succeeded gives empty text, which a
 * caller can test for.
 */
#include "refusal_words.h"

std::string storeRefusal(const Volume::StoreResult& result, const std::string& shownName,
                         const std::string& inputPath) {
    using Outcome = Volume::StoreResult::Outcome;
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out an outcome added later; the return after the switch covers values outside the list.
    switch (result.outcome) {
        case Outcome::stored:
            return "";
        case Outcome::exists:
            return shownName + ": is on the image already (--replace replaces it)";
        case Outcome::noRoom:
            return inputPath + ": needs " + std::to_string(result.needed) +
                   " sectors, the volume has " + std::to_string(result.free) + " free";
        // Part of the text may already be on the volume here, so the message gives the number of
        // parts stored.
        case Outcome::noFreeFilePart:
            return shownName + ": the catalog has no free entry left; " +
                   std::to_string(result.parts) + " parts of the text were stored";
    }
    return "";
}

std::string lockedAgainstRemoval(const std::string& shownName) {
    return shownName + " is locked (--force deletes it)";
}

std::string renameRefusal(Volume::RenameOutcome outcome, const std::string& oldName,
                          const std::string& newName) {
    switch (outcome) {
        case Volume::RenameOutcome::renamed:
            return "";
        case Volume::RenameOutcome::locked:
            return oldName + " is locked (agat unlock unlocks it)";
        case Volume::RenameOutcome::nameTaken:
            return newName + ": is on the image already";
    }
    return "";
}

/*
 * Words the refusals to change a volume, and names the option or command that would get past one
 * where there is such a way. The functions only build strings; callers print them and choose the
 * exit status. storeRefusal, renameRefusal and nameRefusal return an empty string when nothing was
 * refused, so the result must be tested before it is printed.
 */
#include "refusal_words.h"

#include "volume_words.h"

std::string storeRefusal(const StoreResult& result, const std::string& shownName,
                         const std::string& inputPath) {
    using Outcome = StoreResult::Outcome;
    switch (result.outcome) {
        case Outcome::stored:
            return "";
        case Outcome::exists:
            return shownName + " is on the image already (--replace replaces it)";
        case Outcome::noRoom:
        // Both shortages go to noRoomText with the whole result.
        case Outcome::noCatalogRoom:
            return noRoomText(result, shownName, inputPath);
        case Outcome::locked:
            return shownName + " is locked (--force replaces it)";
        case Outcome::severalTexts:
            return shownName +
                   " names several texts, so --replace cannot tell which to replace (rm --entry K "
                   "deletes one)";
        // This is the one case that reads result.other.
        case Outcome::partsTaken:
            return shownName + ": its parts would be read with " + result.other +
                   ", a text of its own; --as gives another name";
    }
    return "";
}

std::string sameNameRefusal(const std::string& inputPath, const std::string& shownName,
                            const std::string& earlierPath) {
    return inputPath + ": makes the Agat name " + shownName + ", as " + earlierPath +
           " does; --as gives it another";
}

std::string unnamedStreamRefusal(const std::string& path) {
    return path + " needs --as: an unnamed pipe or stream has no name to store under";
}

std::string damagedCatalogRefusal() {
    return "the catalog is damaged (agat check tells what); nothing was written";
}

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    // The separator goes before each name but the first, so A, B and C give "A, B, C" and an empty
    // list gives an empty string.
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

std::string freeingHeldBack(MapRepair::Freeing freeing, const std::vector<std::string>& names) {
    // Every value but heldForLists gets the catalog wording, `done` included, so this is to be
    // called only when freeing was held back, as sayRepair does.
    if (freeing == MapRepair::Freeing::heldForLists) {
        return "nothing was freed: the lists of " + joined(names) +
               " break off (agat check tells where)";
    }
    std::string text = "nothing was freed: the catalog is damaged (agat check tells what)";
    // With no names to give, the sentence stops at the damaged catalog.
    if (!names.empty()) text += " and no longer reaches " + joined(names);
    return text;
}

std::string lockedAgainstRemoval(const std::string& shownName) {
    return shownName + " is locked (--force deletes it)";
}

std::string nameRefusal(const StorableName& name, const std::string& what,
                        const std::string& typed) {
    switch (name.problem) {
        case NameProblem::none:
            return "";
        case NameProblem::length:
            return what + " takes a name of 1 to " + std::to_string(name.longest) + " characters";
        // Only this problem quotes what was typed; a wrong length is answered with the limit
        // instead.
        case NameProblem::noCode:
            break;
    }
    return what + " " + typed + ": the Agat has no code for a character of it";
}

std::string patternMatchesSeveral(const std::string& pattern, std::size_t files) {
    return "'" + pattern + "' matches " + std::to_string(files) + " files; mv renames one";
}

std::string renameRefusal(const RenameResult& result, const std::string& oldName,
                          const std::string& newName) {
    using Outcome = RenameResult::Outcome;
    switch (result.outcome) {
        case Outcome::renamed:
            return "";
        case Outcome::badName:
            // A StorableName without a name is put together to carry the problem and the limit, so
            // mv and --as share one wording. nameProblem must not be `none` here: the empty string
            // that gives would read as a successful rename.
            return nameRefusal({std::nullopt, result.nameProblem, result.longest}, "NEW", newName);
        case Outcome::locked:
            return oldName + " is locked (agat unlock unlocks it)";
        // Cutting the last character leaves the text's own name: NOTE.TXT0 is said to be a part of
        // NOTE.TXT.
        case Outcome::joinsSplitText:
            // The new name ends in the part digit, typed as such.
            return oldName + " renamed " + newName + " would be read as a part of the text " +
                   newName.substr(0, newName.size() - 1);
        case Outcome::nameTaken:
            break;
    }
    return newName + " is on the image already";
}

#include "refusal_words.h"

namespace {

std::string counted(std::uint64_t count, const char* one, const char* several) {
    return std::to_string(count) + " " + (count == 1 ? one : several);
}

}  // namespace

std::string storeRefusal(const Volume::StoreResult& result, const std::string& shownName,
                         const std::string& inputPath) {
    using Outcome = Volume::StoreResult::Outcome;
    switch (result.outcome) {
        case Outcome::stored:
            return "";
        case Outcome::exists:
            return shownName + " is on the image already (--replace replaces it)";
        case Outcome::noRoom:
            return inputPath + ": needs " + counted(result.needed, "sector", "sectors") +
                   ", the volume has " + std::to_string(result.free) + " free";
        case Outcome::locked:
            return shownName + " is locked (--force replaces it)";
        case Outcome::severalTexts:
            return shownName +
                   " names several texts, so --replace cannot tell which to replace (rm --entry K "
                   "deletes one)";
        case Outcome::noCatalogRoom:
            return shownName + ": needs " +
                   counted(result.needed, "catalog entry", "catalog entries") +
                   ", the catalog has " + std::to_string(result.free) + " free; nothing was stored";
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
            return nameRefusal({std::nullopt, result.nameProblem, result.longest}, "NEW", newName);
        case Outcome::locked:
            return oldName + " is locked (agat unlock unlocks it)";
        case Outcome::nameTaken:
            break;
    }
    return newName + " is on the image already";
}

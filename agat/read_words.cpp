/*
 * Words the outcomes of reading a volume: failed lookups, texts left out, findings of damage and
 * odd image lengths. Every function builds and returns a string from the structure it is given,
 * and leaves printing and the exit status to its caller. Names held in stored entries go through
 * agatToCp866 here, while a LookupProblem brings its name in code page 866 already.
 * damageGroupWords hands a group of one to damageWords, and both take their hint about unused
 * sectors from unusedSectorsHint, so singular and plural give the same advice.
 */
#include "read_words.h"

#include "text_decoding.h"
#include "volume_usage.h"
#include "volume_words.h"

namespace {

// "NOTE0+NOTE1 (T, 83 sectors)": what tells one file of a name from another is its size.
std::string fileText(const StoredFile& file, bool withTypes) {
    std::string text;
    unsigned sectors = 0;
    // Names are joined and sectors summed over the entries, so parts of 3 and 5 sectors become one
    // file of 8.
    for (const ListedEntry& entry : file.entries) {
        if (!text.empty()) text += "+";
        text += agatToCp866(entry.name);
        sectors += entry.sectorCount;
    }
    text += " (";
    if (withTypes) {
        // The first entry's type stands for the whole file, so a file needs at least one entry to
        // get here.
        text += fileTypeLetter(typeWithoutLock(file.entries.front().type));
        text += ", ";
    }
    return text + sectorsText(sectors) + ")";
}

// One entry of another type is enough to turn "texts" into "files" and to bring in the type
// letters. An empty list counts as all texts.
bool allTexts(const std::vector<StoredFile>& files) {
    for (const StoredFile& file : files) {
        for (const ListedEntry& entry : file.entries) {
            if (!isTextEntry(entry)) return false;
        }
    }
    return true;
}

// Counts files, not entries: a text split in two parts adds one.
std::string namesCount(std::string_view cp866Name, const std::vector<StoredFile>& files) {
    return std::string(cp866Name) + " names " + std::to_string(files.size()) +
           (allTexts(files) ? " texts" : " files");
}

std::string namesakesText(std::string_view cp866Name, const std::vector<StoredFile>& files) {
    const bool withTypes = !allTexts(files);
    std::string text = namesCount(cp866Name, files) + " (--entry 1 to " +
                       std::to_string(files.size()) + " chooses one): ";
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0) text += ", ";
        // files[0] is shown as 1 because --entry counts from 1, so the list must keep the order in
        // which the lookup numbers the files.
        text += std::to_string(i + 1) + " " + fileText(files[i], withTypes);
    }
    return text;
}

// " (part 2 has it: --part 2)": where the image's other volume has what this one lacks.
std::string otherPartText(const LookupProblem& problem) {
    // Part 0 means there is nothing to say of another volume; the empty string lets callers append
    // the result unconditionally.
    if (problem.otherPart == 0) return "";
    const std::string part = std::to_string(problem.otherPart);
    return " (part " + part +
           (problem.kind == LookupRefusal::noMatch ? " has matches" : " has it") + ": --part " +
           part + ")";
}

}  // namespace

std::string lookupProblemText(const LookupProblem& problem) {
    const std::string& name = problem.cp866Name;
    // Each case returns, and with no default label a compiler can warn when a new LookupRefusal is
    // not handled. The return after the switch only serves a value outside the cases.
    switch (problem.kind) {
        case LookupRefusal::noSuchFile:
            return name + ": no such file" + otherPartText(problem);
        case LookupRefusal::notAText:
            return name + " is not a text (type " + fileTypeLetter(problem.type) +
                   "); --raw gives its bytes";
        case LookupRefusal::noMatch:
            return "no file matches " + name + otherPartText(problem);
        case LookupRefusal::unreadable:
            // The stored problem is the whole message here, so files must not be empty for this
            // kind.
            return problem.files.front().problem;
        case LookupRefusal::namesakes:
            return namesakesText(name, problem.files);
        case LookupRefusal::noSuchEntry:
            return namesCount(name, problem.files) + ", so --entry " +
                   std::to_string(problem.entry) + " names none";
        case LookupRefusal::entryMisplaced:
            // Two independent choices: textsOnly picks the noun, and pattern picks the reason,
            // since --entry needs a plain name shared by several files.
            return std::string("--entry chooses among ") + (problem.textsOnly ? "texts" : "files") +
                   " that share a name, and " + name +
                   (problem.pattern ? " is a pattern" : " names one");
        case LookupRefusal::noSuchNumber:
            return "the volume has no file " + std::to_string(problem.entry);
    }
    return name;
}

std::string skippedTextText(const SkippedText& skipped) {
    // Without unequal parts the file's own problem is the whole message, and entriesApart is not
    // looked at.
    if (!skipped.file.unequalParts) return skipped.file.problem;
    return unequalPartsReason(agatToCp866(skipped.file.name)) + ", so each of its " +
           std::to_string(skipped.entriesApart) + " entries is written as a file of its own";
}

namespace {

// What a user can do of sectors in use that nothing uses: free them, or first mend the
// catalog, past whose break a file may use them.
std::string unusedSectorsHint(bool catalogIntact, bool several) {
    if (catalogIntact) return several ? " (agat repair frees them)" : " (agat repair frees it)";
    return several ? " (the catalog is damaged: files it no longer reaches may use them)"
                   : " (the catalog is damaged: a file it no longer reaches may use it)";
}

}  // namespace

std::string damageWords(const Damage& damage, bool catalogIntact) {
    const std::string words = damageFindingText(damage);
    // The --revive hint does not depend on catalogIntact; the hint for unused sectors below does.
    // Other kinds keep the library's words alone.
    if (damage.kind == DamageKind::pastCatalogEnd) {
        return words + " (agat repair --revive lists it again)";
    }
    if (damage.kind != DamageKind::unusedInUse) return words;
    return words + unusedSectorsHint(catalogIntact, false);
}

namespace {

// "(1,0) (1,1) (1,2) ...": the sectors a group keeps, and dots when it has more.
std::string groupSectors(const DamageGroup& group) {
    std::string text;
    for (const SectorAddress& address : group.addresses) {
        text += (text.empty() ? "" : " ") + sectorText(address);
    }
    // count is the group's full size and addresses may hold fewer: 143 findings with 3 addresses
    // kept end in dots, 3 with 3 do not.
    return group.count > group.addresses.size() ? text + " ..." : text;
}

}  // namespace

std::string damageGroupWords(const DamageGroup& group, bool catalogIntact) {
    // The sentences below are plural, so a single finding takes the singular wording.
    if (group.count == 1) return damageWords(group.first, catalogIntact);
    const Damage& first = group.first;
    const std::string sectors = std::to_string(group.count) + " sectors are ";
    const std::string list = groupSectors(group);
    // Owners are read from the first finding alone, so these sentences hold only for a group whose
    // findings share them.
    switch (first.kind) {
        case DamageKind::offVolume:
            return first.owner + ": " + sectors + "off the volume: " + list;
        case DamageKind::pastImageEnd:
            return first.owner + ": " + sectors + "past the end of the image: " + list;
        case DamageKind::usedTwice:
            return sectors + "used by " + first.firstOwner + " and by " + first.owner + ": " + list;
        case DamageKind::usedButFree:
            return first.owner + ": " + sectors + "in use but free in the map: " + list;
        case DamageKind::unusedInUse:
            return sectors + "in use in the map but nothing uses them: " + list +
                   unusedSectorsHint(catalogIntact, true);
        // These kinds are about catalog entries rather than sectors, so the count and list built
        // above go unused and hiddenEntriesText words the group.
        case DamageKind::loop:
        case DamageKind::partWithoutPartZero:
        case DamageKind::laterPartMissing:
        case DamageKind::pastCatalogEnd:
            return hiddenEntriesText(group) + " (agat repair --revive lists them again)";
        case DamageKind::unreachedEntry:
            return hiddenEntriesText(group);
    }
    return damageWords(first, catalogIntact);
}

std::string imageLengthWarning(ImageLength length, std::uint64_t bytes) {
    const std::string size = withThousands(bytes) + " bytes is no Agat image size; read as ";
    switch (length) {
        case ImageLength::readAsOne:
            return size + "one volume";
        case ImageLength::readAsTwo:
            return size + "two volumes";
        // Lengths that need no warning leave the switch and give the empty string, which tells the
        // caller to stay silent.
        case ImageLength::oneVolume:
        case ImageLength::twoVolumes:
        case ImageLength::shorterThanAVolume:
            break;
    }
    return "";
}

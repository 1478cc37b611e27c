/*
 * Words what reading and checking an image reported as UTF-8 sentences for the page. The functions
 * keep no state: each builds a new string from the record it is given. Text arrives in two forms,
 * and each has its own way out: names in Agat codes go through shown(), while code page 866 text
 * goes through shownName() or PAGE_TEXT.toHost(). Findings of a check pass through pageGroupText,
 * which hands a group of one to pageFindingText and words larger groups by their kind.
 */
#include "page_read_words.h"

#include "geometry.h"
#include "page_text.h"
#include "volume_usage.h"
#include "volume_words.h"

// Only the first of problem.files is worded, even if there are more. With none, the name takes its
// place, so front() is not called on an empty list.
std::string pageLookupText(const LookupProblem& problem) {
    if (problem.kind == LookupRefusal::noSuchNumber) {
        return "the volume has no file " + std::to_string(problem.entry);
    }
    // The page finds files by their rows, so a file that cannot be read whole is the one
    // refusal left; its reason names no option.
    return PAGE_TEXT.toHost(problem.files.empty() ? problem.cp866Name
                                                  : problem.files.front().problem);
}

std::string pageSkippedText(const SkippedText& skipped) {
    if (!skipped.file.unequalParts) return PAGE_TEXT.toHost(skipped.file.problem);
    // The name is in Agat codes and the reason is built in code page 866, so the name is converted
    // first and the whole sentence after it.
    return PAGE_TEXT.toHost(unequalPartsReason(agatToCp866(skipped.file.name))) +
           ", so each of its " + std::to_string(skipped.entriesApart) +
           " entries is in the archive as a file of its own";
}

std::string pageFaultText(const StoredFile& file, const RunError& fault) {
    return shown(file.name) + ": " + damageText(fault);
}

std::string pageFindingText(const Damage& damage) {
    return shownName(PAGE_TEXT, damageFindingText(damage));
}

namespace {

// "(17,15), (17,14), (17,13) and 12 more": the sectors a group keeps, and how many it has
// besides.
std::string pageGroupSectors(const DamageGroup& group) {
    std::string text;
    for (const SectorAddress& address : group.addresses) {
        text += (text.empty() ? "" : ", ") + sectorText(address);
    }
    // This test also guards the subtraction below: with 15 counted and 3 addresses kept it gives
    // 12, and it cannot go below zero.
    if (group.count <= group.addresses.size()) return text;
    return text + " and " + std::to_string(group.count - group.addresses.size()) + " more";
}

}  // namespace

std::string pageGroupText(const DamageGroup& group) {
    if (group.count == 1) return pageFindingText(group.first);
    const std::string owner = shownName(PAGE_TEXT, group.first.owner);
    const std::string sectors = std::to_string(group.count) + " sectors are ";
    const std::string list = pageGroupSectors(group);
    // One kind is chosen for the whole group from its first finding, as are the owners named.
    switch (group.first.kind) {
        case DamageKind::offVolume:
            return owner + ": " + sectors + "off the volume: " + list;
        case DamageKind::pastImageEnd:
            return owner + ": " + sectors + "past the end of the image: " + list;
        // Two owners share these sectors, so both are named, and the sentence starts with the
        // count instead of one owner.
        case DamageKind::usedTwice:
            return sectors + "used by " + shownName(PAGE_TEXT, group.first.firstOwner) +
                   " and by " + owner + ": " + list;
        case DamageKind::usedButFree:
            return owner + ": " + sectors + "in use but free in the map: " + list;
        case DamageKind::unusedInUse:
            return sectors + "in use in the map, but nothing uses them: " + list;
        // These kinds are worded by hiddenEntriesText from the whole group, with no list of
        // sectors added here.
        case DamageKind::loop:
        case DamageKind::partWithoutPartZero:
        case DamageKind::laterPartMissing:
        case DamageKind::pastCatalogEnd:
        case DamageKind::unreachedEntry:
            return shownName(PAGE_TEXT, hiddenEntriesText(group));
    }
    return pageFindingText(group.first);
}

std::string pageShortnessText(const std::string& cp866Shortness) {
    return shownName(PAGE_TEXT, cp866Shortness);
}

std::string pageSharedNameText(const SharedName& shared) {
    return shownName(PAGE_TEXT, shared.cp866Name) + " names " + std::to_string(shared.texts) +
           " texts; each has its own rows in the catalog, and a row chosen reads, renames or " +
           "deletes its own text";
}

std::string pageUnequalPartsNote(const UnequalParts& parts) {
    return shownName(PAGE_TEXT, unequalPartsText(parts.cp866Name, parts.entries)) +
           "; delete one of the " + std::to_string(parts.extraEntries) + " rows " +
           shownName(PAGE_TEXT, parts.extra) + " to join the rest";
}

std::string pageLengthWarning(ImageLength length, std::uint64_t bytes) {
    std::string readAs;
    // Only the two readAs cases go on to the sentence below; the others return empty, so readAs is
    // filled whenever it is used.
    switch (length) {
        case ImageLength::readAsOne:
            readAs = "one volume";
            break;
        case ImageLength::readAsTwo:
            readAs = "two volumes";
            break;
        case ImageLength::oneVolume:
        case ImageLength::twoVolumes:
        case ImageLength::shorterThanAVolume:
            return "";
    }
    return withThousands(bytes) + " bytes is not the length of an Agat image (" +
           withThousands(BYTES_PER_VOLUME) + " bytes a volume, or twice that); it is read as " +
           readAs + ", and what it shows is most likely no catalog at all";
}

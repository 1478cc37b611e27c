#include "page_read_words.h"

#include "page_text.h"
#include "volume_words.h"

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

std::string pageShortnessText(const std::string& cp866Shortness) {
    return shownName(PAGE_TEXT, cp866Shortness);
}

std::string pageSharedNameText(const SharedName& shared) {
    return shownName(PAGE_TEXT, shared.cp866Name) + " names " + std::to_string(shared.texts) +
           " texts; each has its own rows in the catalog, and a row chosen reads, renames or " +
           "deletes its own text";
}

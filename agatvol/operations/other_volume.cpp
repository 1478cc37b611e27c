#include "other_volume.h"

#include <algorithm>

#include "volume.h"

namespace {

bool isNothingOfTheName(const LookupProblem& problem) {
    return problem.kind == LookupRefusal::noSuchFile || problem.kind == LookupRefusal::noMatch;
}

// A name the volume has: one that stands for files, or that is refused for what its files
// are rather than for their absence (a binary where a text was asked for is absence here, as
// the text asked for is not there either).
bool volumeHas(Volume& volume, const std::string& cp866Name, const NameQuery& query) {
    const Lookup lookup = volume.find(cp866Name, query);
    if (!lookup.files.empty()) return true;
    return std::none_of(
        lookup.problems.begin(), lookup.problems.end(), [](const LookupProblem& problem) {
            return isNothingOfTheName(problem) || problem.kind == LookupRefusal::notAText;
        });
}

}  // namespace

std::optional<unsigned> otherPartOf(std::uint64_t records, unsigned part) {
    if (volumesIn(records) != 2) return std::nullopt;
    return part == 1 ? 2 : 1;
}

bool foundNothingOfAName(const Lookup& lookup) {
    return std::any_of(lookup.problems.begin(), lookup.problems.end(), isNothingOfTheName);
}

void noteOtherVolume(Lookup& lookup, Volume& other, unsigned otherPart, const NameQuery& query) {
    for (LookupProblem& problem : lookup.problems) {
        if (isNothingOfTheName(problem) && volumeHas(other, problem.cp866Name, query)) {
            problem.otherPart = otherPart;
        }
    }
}

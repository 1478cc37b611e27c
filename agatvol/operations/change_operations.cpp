/*
 * Carries out removal, renaming, map repair and locking by passing the chosen files to the
 * volume's change object and translating its answers into result values. Refusals such as a lock
 * or a taken name come back as data for the caller to word.
 */
#include "change_operations.h"

#include "text_decoding.h"

RemovalResult removeFiles(VolumeChange& volume, const std::vector<StoredFile>& files, bool force) {
    RemovalResult result;
    result.locked = volume.remove(files, force);
    // Any locked name means that nothing was deleted, so the count stays 0.
    if (result.locked.empty()) result.removed = files.size();
    return result;
}

RenameResult renameFile(VolumeChange& volume, const StoredFile& file, const HostEncoding& typedIn,
                        const std::string& typedName) {
    using Outcome = RenameResult::Outcome;
    const std::size_t longest = file.split ? LONGEST_PART_NAME : FILE_NAME_LENGTH;
    const StorableName name = storableName(typedIn, typedName, longest);
    // A name that cannot be stored is refused before the volume is touched.
    if (!name.codes) return {Outcome::badName, name.problem, longest};
    switch (volume.rename(file, *name.codes)) {
        case RenameOutcome::renamed:
            return {Outcome::renamed, NameProblem::none, longest};
        case RenameOutcome::locked:
            return {Outcome::locked, NameProblem::none, longest};
        case RenameOutcome::joinsSplitText:
            return {Outcome::joinsSplitText, NameProblem::none, longest};
        case RenameOutcome::nameTaken:
            break;
    }
    return {Outcome::nameTaken, NameProblem::none, longest};
}

MapRepair repairMap(Volume& volume, bool dryRun) {
    // Without a change object, the map is only marked and nothing is freed.
    if (auto change = volume.change()) return change->repairFreeMap(dryRun);
    MapRepair repair{
        MapRepair::Freeing::heldForCatalog, volume.inUseMarking().markUsedSectors(dryRun), {}};
    for (const HiddenEntry& hidden : volume.usage().hidden()) {
        // Entries the chain still reaches are left out of the names.
        if (!hidden.reached) repair.names.push_back(agatToCp866(hidden.entry.name));
    }
    return repair;
}

LockResult setLocks(VolumeChange& volume, const std::vector<StoredFile>& files, bool locked) {
    volume.setLocked(files, locked);
    return {files.size()};
}

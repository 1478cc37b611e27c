#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "file_name.h"
#include "volume_change.h"

class HostEncoding;

// The changes to the files of a volume that every front end makes alike: each takes the
// files the front end chose and gives what was done or what refused it, as values that
// each front end words in its own way.

struct RemovalResult {
    std::size_t removed = 0;          // files deleted: all of them, or none
    std::vector<std::string> locked;  // code page 866 names of the locked entries that kept them
};

// Deletes the files, every entry of each, unless one is locked and `force` is not given;
// then nothing is deleted.
RemovalResult removeFiles(VolumeChange& volume, const std::vector<StoredFile>& files, bool force);

struct RenameResult {
    enum class Outcome { renamed, badName, locked, nameTaken, joinsSplitText } outcome;
    NameProblem nameProblem = NameProblem::none;  // badName: what is wrong with it
    std::size_t longest = 0;                      // the most characters the new name may have
};

// Renames the file to the name typed (in `typedIn`'s encoding): a split text keeps its part
// digits, so its name is one character shorter than a file's may be.
RenameResult renameFile(VolumeChange& volume, const StoredFile& file, const HostEncoding& typedIn,
                        const std::string& typedName);

struct LockResult {
    std::size_t marked = 0;  // files whose entries now carry the mark asked for
};

// Repairs the free map of any volume as far as is safe: a writable one through its change
// (see VolumeChange::repairFreeMap); any other is only marked (see InUseMarking), freeing
// held back for its catalog, with the names of the entries the chain no longer reaches.
MapRepair repairMap(Volume& volume, bool dryRun);

// Sets or clears the lock mark of every entry of the files; nothing refuses it.
LockResult setLocks(VolumeChange& volume, const std::vector<StoredFile>& files, bool locked);

#pragma once

#include <cstddef>
#include <string>

#include "volume_change.h"
#include "file_name.h"
#include "volume.h"

// agat's words for a change to a volume that was refused, said against the image. Names are
// as shown.

// Why a text was not stored: its name as shown, and the path of the PC file it came from;
// empty when it was stored.
// `result.other` as shown.
std::string storeRefusal(const StoreResult& result, const std::string& shownName,
                         const std::string& inputPath);

// Why a text is not stored under the name an earlier file of the same run was stored under
// (both PC names shorten to one Agat name): never a hint at --replace, which would
// overwrite the file this run has just stored.
std::string sameNameRefusal(const std::string& inputPath, const std::string& shownName,
                            const std::string& earlierPath);

// The usage error for a FILE that is a path the system gives an unnamed pipe or stream
// (/dev/fd/63 from a shell's <(...)): as for "-", the name to store under is --as's.
std::string unnamedStreamRefusal(const std::string& path);

// Why a volume whose catalog could not be walked to its end is left as it is.
std::string damagedCatalogRefusal();

// Why a repair freed nothing: "nothing was freed: the catalog is damaged (agat check tells
// what) and no longer reaches F8, F9", "nothing was freed: the lists of JOURNAL.LOG break off
// (agat check tells where)". The names are as shown.
std::string freeingHeldBack(MapRepair::Freeing freeing, const std::vector<std::string>& names);

// A locked file that a deletion keeps: "LETTER is locked (--force deletes it)".
std::string lockedAgainstRemoval(const std::string& shownName);

// Why a name typed for the catalog cannot be one, the typed name given by `what` ("--as",
// "NEW"): "--as takes a name of 1 to 29 characters".
std::string nameRefusal(const StorableName& name, const std::string& what,
                        const std::string& typed);

// Why mv renames nothing when its OLD is a pattern that matches several files, the pattern
// as typed: "'L*' matches 3 files; mv renames one".
std::string patternMatchesSeveral(const std::string& pattern, std::size_t files);

// Why a file keeps its name: the name it has and the one asked for, as typed; empty when it
// was renamed.
std::string renameRefusal(const RenameResult& result, const std::string& oldName,
                          const std::string& newName);

#pragma once

#include <string>

#include "volume.h"

// The words in which a change to a volume is refused, said against the image, so that every
// front end refuses alike. Names are as shown.

// Why a text was not stored: its name as shown, and the path of the PC file it came from;
// empty when it was stored.
std::string storeRefusal(const Volume::StoreResult& result, const std::string& shownName,
                         const std::string& inputPath);

// Why a volume whose catalog could not be walked to its end is left as it is.
std::string damagedCatalogRefusal();

// A locked file that a deletion keeps: "LETTER is locked (--force deletes it)".
std::string lockedAgainstRemoval(const std::string& shownName);

// Why a file keeps its name: the name it has and the one asked for, as typed; empty when it
// was renamed.
std::string renameRefusal(Volume::RenameOutcome outcome, const std::string& oldName,
                          const std::string& newName);

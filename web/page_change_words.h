#pragma once

#include <string>
#include <vector>

#include "blank_volume.h"
#include "volume_change.h"
#include "file_name.h"
#include "store_operation.h"
#include "volume.h"

// The page's words for a change it was refused, in the words of its own controls rather than
// a command line's: what was refused, and which box or button would do it. Names are as
// shown (UTF-8).

// What is said against the title box, one message each.
constexpr const char* PAGE_TITLE_SUBJECT = "Title";
std::vector<std::string> pageTitleProblems(const VolumeTitle& title);

// Why the name typed under "Store as" cannot be a name of the catalog.
std::string pageStoreAsRefusal(const StorableName& name, const std::string& typed);

// Why a PC text was refused before any volume was looked at: too long, or the characters the
// Agat has no code for, the first few with their lines, then how many in all and the
// encoding the text was read in.
std::vector<std::string> pageTextRefusal(const PreparedText& text);

// Why the name made from a PC file's name cannot be a name of the catalog: the characters
// of it the Agat has no code for (`name` readied by readyName).
std::string pageNameRefusal(const PreparedText& name);

// Why a text is not stored under the name a text stored before it in the same put has
// (both PC names shorten to one Agat name); never a hint at replacing, which would
// overwrite that text.
std::string pageSameNameRefusal(const std::string& path, const std::string& shownName,
                                const std::string& earlierPath);

// Why a text was not stored on the volume; empty when it was.
std::string pageStoreRefusal(const StoreResult& result, const std::string& shownName,
                             const std::string& path);

// Why the volume is left as it is: its catalog cannot be walked to its end.
std::string pageDamagedCatalog();

// A locked file that Delete keeps.
std::string pageLockedAgainstRemoval(const std::string& shownName);

// Why a file keeps its name; empty when it was renamed.
std::string pageRenameRefusal(const RenameResult& result, const std::string& oldName,
                              const std::string& newName);

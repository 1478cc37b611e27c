#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalog.h"
#include "file_part.h"

// The words in which a lookup refuses a name that several files share, or whose parts make
// no text, listing what is there so that the user can choose: names in code page 866, the
// entries as stored, each with its sector count.

// "NOTE.TXT names 2 texts (--entry 1 to 2 chooses one): 1 NOTE.TXT0 (3 sectors), 2 NOTE.TXT0
// (5 sectors)", a split text's entries joined by "+"; files of other types than text are
// named with their type letters: "BIN names 2 files (...): 1 BIN (T, 1 sector), 2 BIN (B, 2
// sectors)".
std::string namesakesText(std::string_view cp866Name, const std::vector<StoredFile>& files);
// "NOTE.TXT names 2 texts, so --entry 3 names none".
std::string noSuchEntryText(std::string_view cp866Name, const std::vector<StoredFile>& files,
                            unsigned entry);
// Why an entry number has no place: "--entry chooses among texts that share a name, and
// LETTER names one" (or "is a pattern"); files rather than texts when not `texts`.
std::string entryMisplacedText(std::string_view cp866Name, bool pattern, bool texts);
// "NOTE.TXT: its parts come in unequal numbers".
std::string unequalPartsReason(std::string_view cp866Name);
// The reason and the entries: "...: its parts come in unequal numbers, so no text is joined
// from them: NOTE.TXT0 (3 sectors), NOTE.TXT0 (5 sectors), NOTE.TXT1 (1 sector)".
std::string unequalPartsText(std::string_view cp866Name, const std::vector<ListedEntry>& entries);

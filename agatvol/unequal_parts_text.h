#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalog.h"

// The words for a name whose parts come in unequal numbers (NAME0 twice, NAME1 once), so
// that no text is joined from them: said alike by a reader that meets it and by a check,
// names in code page 866.

// "NOTE.TXT: its parts come in unequal numbers".
std::string unequalPartsReason(std::string_view cp866Name);
// The reason and the entries, each with its sector count: "...: its parts come in unequal
// numbers, so no text is joined from them: NOTE.TXT0 (3 sectors), NOTE.TXT0 (5 sectors),
// NOTE.TXT1 (1 sector)".
std::string unequalPartsText(std::string_view cp866Name, const std::vector<ListedEntry>& entries);
// "1 sector", "3 sectors".
std::string sectorsText(unsigned sectors);

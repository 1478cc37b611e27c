#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog.h"
#include "file_part.h"

// Which entries a name given by a user looks at: reading and storing look at texts, other
// types only when raw bytes are wanted; removing, renaming and locking look at every type,
// and `type` narrows them to one.
struct NameQuery {
    bool textsOnly = true;
    std::optional<FileTypeCode> type;  // the lock mark aside
    bool patterns = true;              // "*" and "?" match; false: every name is literal
};

// What a name stands for: the files it names, in catalog order, and what kept any from
// being found (code page 866).
struct Lookup {
    std::vector<StoredFile> files;
    std::vector<std::string> problems;
};

// The rule, once: an entry whose name is the name (by its key) is the file; several are
// refused with the entries listed. Failing that, the split text of that name. A name
// holding "*" or "?" that no entry has exactly is a pattern, matched against each file's
// name (a split text's without its part digit); matching nothing is a problem.
Lookup lookUp(const std::vector<ListedEntry>& catalog, std::string_view cp866Name,
              const NameQuery& query);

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
    // Which of the files that share the name is meant, from 1 in catalog order; without
    // it such a name is refused with the files listed.
    std::optional<unsigned> entry = std::nullopt;
};

// What a name stands for: the files it names, in catalog order, and what kept any from
// being found (code page 866).
struct Lookup {
    std::vector<StoredFile> files;
    std::vector<std::string> problems;
    // An entry number was asked for where no files share the name (one file, or a
    // pattern): a fault of the request rather than of the volume, which the problem says.
    bool entryMisplaced = false;
};

// The rule, once: an entry whose name is the name (by its key) is the file. Failing that,
// the split text of that name. Several entries of the name, or several split texts of it,
// are that many files, the query's entry number choosing one; without it they are refused
// with the files listed. A name holding "*" or "?" that no entry has exactly is a pattern,
// matched against each file's name (a split text's without its part digit); matching
// nothing is a problem.
Lookup lookUp(const std::vector<ListedEntry>& catalog, std::string_view cp866Name,
              const NameQuery& query);

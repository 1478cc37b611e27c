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

// What kept a name from standing for the files it was meant to.
enum class LookupRefusal {
    noSuchFile,      // no file of the name among those looked at
    notAText,        // only a file of another type has the name; `type` says which
    noMatch,         // a pattern that matches nothing
    unreadable,      // the one file found cannot be read whole; `files` holds it
    namesakes,       // several files share the name and none was chosen; `files` lists them
    noSuchEntry,     // the entry number `entry` is past the files of the name in `files`
    entryMisplaced,  // an entry number where no files share the name; `pattern` says why
    noSuchNumber,    // no file has the place `entry` in the catalog's numbering
};

// One refusal of a lookup, with what a front end needs to say it: the name as given (code
// page 866) and the files it concerns.
struct LookupProblem {
    LookupRefusal kind;
    std::string cp866Name = {};
    std::vector<StoredFile> files = {};
    FileTypeCode type = 0;
    unsigned entry = 0;
    bool pattern = false;
    bool textsOnly = true;  // the lookup looked at texts alone
    // For nothing found of the name (noSuchFile, noMatch): the part of the image's other
    // volume when that volume has it, set by noteOtherVolume; 0 when it does not, or was
    // not asked.
    unsigned otherPart = 0;
};

// What a name stands for: the files it names, in catalog order, and what kept any from
// being found.
struct Lookup {
    std::vector<StoredFile> files;
    std::vector<LookupProblem> problems;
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

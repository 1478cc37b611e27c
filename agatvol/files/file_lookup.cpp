/*
 * Resolves a typed name to the stored files it means, or to the problems that prevent it. lookUp
 * narrows the catalog to the types the query looks at, then tries entries of exactly that name,
 * then a pattern, then split texts, and stops at the first that applies. chosen settles which of
 * several namesakes is meant, for entries and split texts alike. The result always holds at least
 * one file or one problem.
 */
#include "file_lookup.h"

#include "name_key.h"
#include "text_decoding.h"

namespace {

// A type in the query overrides textsOnly. The lock bit is dropped on both sides, so locked and
// unlocked entries match alike.
bool lookedAt(const ListedEntry& entry, const NameQuery& query) {
    const FileTypeCode type = typeWithoutLock(entry.type);
    if (query.type) return type == typeWithoutLock(*query.type);
    return !query.textsOnly || type == FILE_TYPE_TEXT;
}

std::vector<ListedEntry> entriesLookedAt(const std::vector<ListedEntry>& catalog,
                                         const NameQuery& query) {
    std::vector<ListedEntry> entries;
    for (const ListedEntry& entry : catalog) {
        if (lookedAt(entry, query)) entries.push_back(entry);
    }
    return entries;
}

LookupProblem refusal(LookupRefusal kind, std::string_view name, const NameQuery& query,
                      std::vector<StoredFile> files = {}) {
    LookupProblem problem{kind, std::string(name), std::move(files)};
    problem.textsOnly = query.textsOnly;
    return problem;
}

Lookup problem(LookupProblem problem) {
    return {{}, {std::move(problem)}};
}

// A file that cannot be read whole, named as it is stored.
LookupProblem unreadable(const StoredFile& file, const NameQuery& query) {
    return refusal(LookupRefusal::unreadable, agatToCp866(file.name), query, {file});
}

Lookup misplacedEntry(std::string_view name, bool pattern, const NameQuery& query) {
    Lookup lookup = problem(refusal(LookupRefusal::entryMisplaced, name, query));
    lookup.problems.front().pattern = pattern;
    lookup.entryMisplaced = true;
    return lookup;
}

// The file a name stands for among the files of that name: the one the query's entry number
// chooses, the only one, or none when they share the name and none is chosen.
Lookup chosen(std::vector<StoredFile> namesakes, std::string_view name, const NameQuery& query) {
    // `namesakes` must not be empty; both calls in lookUp check that first.
    StoredFile& first = namesakes.front();
    // Looking at the first is enough: groupFiles puts all parts of a faulty name into one file,
    // which is then the only namesake. The test precedes those of the entry number, so the fault
    // of the text is what gets reported.
    if (!first.problem.empty()) return problem(unreadable(first, query));
    // Even entry number 1 is refused when there is nothing to choose from.
    if (query.entry && namesakes.size() == 1) return misplacedEntry(name, false, query);
    if (!query.entry) {
        if (namesakes.size() == 1) return {{std::move(first)}, {}};
        return problem(refusal(LookupRefusal::namesakes, name, query, std::move(namesakes)));
    }
    // Numbers count from 1: of three namesakes, 3 picks index 2, while 0 and 4 are refused with
    // all three listed.
    if (*query.entry == 0 || *query.entry > namesakes.size()) {
        LookupProblem none = refusal(LookupRefusal::noSuchEntry, name, query, std::move(namesakes));
        none.entry = *query.entry;
        return problem(std::move(none));
    }
    return {{std::move(namesakes[*query.entry - 1])}, {}};
}

Lookup byPattern(const std::vector<StoredFile>& files, std::string_view pattern,
                 const NameQuery& query) {
    Lookup lookup;
    for (const StoredFile& file : files) {
        if (!matchesPattern(file.name, pattern)) continue;
        if (file.problem.empty()) {
            lookup.files.push_back(file);
        } else {
            // An unreadable match does not stop the others: the result can hold files and problems
            // together.
            lookup.problems.push_back(unreadable(file, query));
        }
    }
    if (lookup.files.empty() && lookup.problems.empty()) {
        lookup.problems.push_back(refusal(LookupRefusal::noMatch, pattern, query));
    }
    return lookup;
}

// Says what a text lookup would have found among the other types.
LookupProblem notFound(const std::vector<ListedEntry>& catalog, std::string_view name,
                       const NameKey& key, const NameQuery& query) {
    // Searches the whole catalog, since the filtered entries hold nothing but texts in this case.
    // The first entry of the name in catalog order gives the type.
    if (query.textsOnly && !query.type) {
        for (const ListedEntry& entry : catalog) {
            if (!isTextEntry(entry) && hasNameKey(entry.name, key)) {
                LookupProblem other = refusal(LookupRefusal::notAText, name, query);
                other.type = typeWithoutLock(entry.type);
                return other;
            }
        }
    }
    return refusal(LookupRefusal::noSuchFile, name, query);
}

}  // namespace

Lookup lookUp(const std::vector<ListedEntry>& catalog, std::string_view cp866Name,
              const NameQuery& query) {
    const std::vector<ListedEntry> entries = entriesLookedAt(catalog, query);
    const NameKey key = typedNameKey(cp866Name);
    std::vector<StoredFile> exact;
    for (const ListedEntry& entry : entries) {
        // A part typed with its digit, such as NAME0, is found here as a single entry; NAME
        // reaches the joined text only if no entry looked at is called NAME itself.
        if (hasNameKey(entry.name, key)) exact.push_back({entry.name, {entry}, false, ""});
    }
    if (!exact.empty()) {
        numberNamesakes(exact);
        return chosen(std::move(exact), cp866Name, query);
    }
    const std::vector<StoredFile> files = groupFiles(entries);
    // An entry whose own name holds "*" or "?" has already been returned above, so such a name can
    // still be reached literally.
    if (query.patterns && looksLikePattern(cp866Name)) {
        return query.entry ? misplacedEntry(cp866Name, true, query)
                           : byPattern(files, cp866Name, query);
    }
    std::vector<StoredFile> split;
    for (const StoredFile& file : files) {
        // Files that are not split need no second look: one with this key would have been among
        // the exact matches.
        if (file.split && hasNameKey(file.name, key)) split.push_back(file);
    }
    if (!split.empty()) return chosen(std::move(split), cp866Name, query);
    return problem(notFound(catalog, cp866Name, key, query));
}

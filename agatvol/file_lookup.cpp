/*
 * Resolves a typed name against a catalog in a fixed order: entries with that name's key, then a
 * pattern, then split texts of that name. lookUp first drops the entries the query does not look
 * at, and the first stage that applies gives the answer. A name that cannot be resolved comes back
 * as text in Lookup::problems, not as an exception.
 */
#include "file_lookup.h"

#include "name_key.h"
#include "namesake_words.h"

namespace {

// A type in the query overrides textsOnly. The lock mark is taken off both sides, so a locked
// entry matches the same type unlocked.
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

Lookup problem(std::string text) {
    return {{}, {std::move(text)}};
}

Lookup misplacedEntry(std::string_view name, bool pattern, const NameQuery& query) {
    Lookup lookup = problem(entryMisplacedText(name, pattern, query.textsOnly));
    lookup.entryMisplaced = true;
    return lookup;
}

// The file a name stands for among the files of that name: the one the query's entry number
// chooses, the only one, or none when they share the name and none is chosen.
Lookup chosen(std::vector<StoredFile> namesakes, std::string_view name, const NameQuery& query) {
    // front() needs at least one file; lookUp ensures it by calling this only with a list it has
    // found non-empty.
    StoredFile& first = namesakes.front();
    if (!first.problem.empty()) return problem(std::move(first.problem));
    if (query.entry && namesakes.size() == 1) return misplacedEntry(name, false, query);
    if (!query.entry) {
        if (namesakes.size() == 1) return {{std::move(first)}, {}};
        return problem(namesakesText(name, namesakes));
    }
    // Entry numbers start at 1: with three namesakes, 3 takes index 2, while 0 and 4 are refused
    // here. The 0 has to be caught, since the unsigned subtraction below would wrap.
    if (*query.entry == 0 || *query.entry > namesakes.size()) {
        return problem(noSuchEntryText(name, namesakes, *query.entry));
    }
    return {{std::move(namesakes[*query.entry - 1])}, {}};
}

// A matching file with a problem adds its text without stopping the search, so files and problems
// can both be filled.
Lookup byPattern(const std::vector<StoredFile>& files, std::string_view pattern) {
    Lookup lookup;
    for (const StoredFile& file : files) {
        if (!matchesPattern(file.name, pattern)) continue;
        if (file.problem.empty()) {
            lookup.files.push_back(file);
        } else {
            lookup.problems.push_back(file.problem);
        }
    }
    if (lookup.files.empty() && lookup.problems.empty()) {
        lookup.problems.push_back("no file matches " + std::string(pattern));
    }
    return lookup;
}

// Says what a text lookup would have found among the other types.
std::string notFound(const std::vector<ListedEntry>& catalog, std::string_view name,
                     const NameKey& key, const NameQuery& query) {
    // This searches the whole catalog, because the entries filtered for a text lookup no longer
    // hold the other types.
    if (query.textsOnly && !query.type) {
        for (const ListedEntry& entry : catalog) {
            if (!isTextEntry(entry) && hasNameKey(entry.name, key)) {
                return std::string(name) + " is not a text (type " +
                       fileTypeLetter(typeWithoutLock(entry.type)) + "); --raw gives its bytes";
            }
        }
    }
    return std::string(name) + ": no such file";
}

}  // namespace

Lookup lookUp(const std::vector<ListedEntry>& catalog, std::string_view cp866Name,
              const NameQuery& query) {
    const std::vector<ListedEntry> entries = entriesLookedAt(catalog, query);
    const NameKey key = typedNameKey(cp866Name);
    std::vector<StoredFile> exact;
    for (const ListedEntry& entry : entries) {
        // Each entry becomes an unsplit file of its own, so two entries with the same key count as
        // two namesakes.
        if (hasNameKey(entry.name, key)) exact.push_back({entry.name, {entry}, false, ""});
    }
    if (!exact.empty()) {
        numberNamesakes(exact);
        return chosen(std::move(exact), cp866Name, query);
    }
    const std::vector<StoredFile> files = groupFiles(entries);
    if (query.patterns && looksLikePattern(cp866Name)) {
        return query.entry ? misplacedEntry(cp866Name, true, query) : byPattern(files, cp866Name);
    }
    std::vector<StoredFile> split;
    for (const StoredFile& file : files) {
        if (file.split && hasNameKey(file.name, key)) split.push_back(file);
    }
    if (!split.empty()) return chosen(std::move(split), cp866Name, query);
    return problem(notFound(catalog, cp866Name, key, query));
}

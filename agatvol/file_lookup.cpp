#include "file_lookup.h"

#include "name_key.h"

namespace {

bool lookedAt(const ListedEntry& entry, const NameQuery& query) {
    const FileTypeCode type = entry.type & ~FILE_TYPE_LOCKED;
    if (query.type) return type == (*query.type & ~FILE_TYPE_LOCKED);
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

Lookup found(StoredFile file) {
    Lookup lookup;
    if (file.problem.empty()) {
        lookup.files.push_back(std::move(file));
    } else {
        lookup.problems.push_back(std::move(file.problem));
    }
    return lookup;
}

Lookup problem(std::string text) {
    return {{}, {std::move(text)}};
}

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
    if (query.textsOnly && !query.type) {
        for (const ListedEntry& entry : catalog) {
            if (!isTextEntry(entry) && hasNameKey(entry.name, key)) {
                return std::string(name) + " is not a text (type " +
                       fileTypeLetter(entry.type & ~FILE_TYPE_LOCKED) + "); --raw gives its bytes";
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
    std::vector<ListedEntry> exact;
    for (const ListedEntry& entry : entries) {
        if (hasNameKey(entry.name, key)) exact.push_back(entry);
    }
    if (exact.size() == 1) return found({exact.front().name, exact, false, ""});
    if (exact.size() > 1) return problem(ambiguityText(cp866Name, exact, !query.textsOnly));
    const std::vector<StoredFile> files = groupFiles(entries);
    if (query.patterns && looksLikePattern(cp866Name)) return byPattern(files, cp866Name);
    for (const StoredFile& file : files) {
        if (file.split && hasNameKey(file.name, key)) return found(file);
    }
    return problem(notFound(catalog, cp866Name, key, query));
}

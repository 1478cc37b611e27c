#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog.h"

// Names are compared by a key: Latin letters without their case, and letters shaped like
// Latin ones (the Cyrillic capitals the Agat stores as Latin, and their small forms) as
// those Latin letters, the way the extractor finds a typed name.
std::vector<std::uint8_t> nameKey(std::span<const std::uint8_t> agatName);
std::vector<std::uint8_t> typedNameKey(std::string_view cp866Name);

// What a name given on the command line stands for in a catalog: one entry, or the parts
// NAME0, NAME1, ... of a text the importer split, in order.
struct NameMatch {
    enum class Miss { none, notFound, gap, ambiguous };

    std::vector<const ListedEntry*> entries;
    bool parts = false;  // the entries are the parts of one text
    Miss miss = Miss::none;
    std::string problem;  // why there is no match, in code page 866
};

NameMatch matchName(const std::vector<ListedEntry>& catalog, std::string_view cp866Name);

// The entries of any type named `base` and one part digit, as the parts of a text stored
// under that name are, in catalog order.
std::vector<const ListedEntry*> entriesInParts(const std::vector<ListedEntry>& catalog,
                                               std::span<const std::uint8_t> base);

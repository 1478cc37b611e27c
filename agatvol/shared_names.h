#pragma once

#include <string>
#include <vector>

class VolumeUsage;

// A name that several texts of a volume share, as the importer leaves one file imported
// twice: no damage, since every text is whole, but only --entry tells them apart.
struct SharedName {
    std::string cp866Name;  // a split text's without its part digit
    unsigned texts;
};

// The names that several texts share, in the catalog order of each name's first text.
std::vector<SharedName> sharedTextNames(const VolumeUsage& usage);

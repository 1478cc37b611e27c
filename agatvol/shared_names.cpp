#include "shared_names.h"

#include "file_part.h"
#include "text_decoding.h"
#include "volume_usage.h"

// From the scan's entries rather than a reading of the catalog, so that a catalog that leads
// past the image, which a check reports, gives the names it has.
std::vector<SharedName> sharedTextNames(const VolumeUsage& usage) {
    std::vector<ListedEntry> texts;
    for (const ListedEntry& entry : usage.entries()) {
        if (isTextEntry(entry)) texts.push_back(entry);
    }
    std::vector<SharedName> shared;
    for (const StoredFile& file : groupFiles(texts)) {
        if (file.namesakes > 1 && file.entry == 1) {
            shared.push_back({agatToCp866(file.name), file.namesakes});
        }
    }
    return shared;
}

#include "typable_names.h"

#include <algorithm>
#include <set>

#include "file_part.h"
#include "host_encoding.h"
#include "host_file_names.h"
#include "name_key.h"
#include "text_decoding.h"

namespace {

bool holdsControlCode(const std::string& cp866Name) {
    return std::any_of(cp866Name.begin(), cp866Name.end(), [](char c) {
        const auto code = std::uint8_t(c);
        return code < 0x20 || code == 0x7F;
    });
}

// Whether the shown name, typed as it stands, is taken by a lookup for this name: read
// back from the terminal's encoding as a command line is, it has the name's key.
bool typedBackFindsIt(const HostEncoding& terminal, const std::vector<std::uint8_t>& name,
                      const std::string& shown) {
    return hasNameKey(name, typedNameKey(terminal.fromHost(shown)));
}

}  // namespace

std::string typableNames(const HostEncoding& terminal, const std::vector<ListedEntry>& entries) {
    std::string listing;
    std::set<std::string> listed;
    // The files as a lookup takes them, of every type: a split text's parts are one name.
    for (const StoredFile& file : groupFiles(entries)) {
        const std::string cp866Name = agatToCp866(file.name);
        if (cp866Name.empty() || holdsControlCode(cp866Name)) continue;
        const std::string shown = shownName(terminal, cp866Name);
        if (!typedBackFindsIt(terminal, file.name, shown)) continue;
        if (listed.insert(shown).second) listing += shown + "\n";
    }
    return listing;
}

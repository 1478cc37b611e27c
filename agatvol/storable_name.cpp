#include "storable_name.h"

#include "charset.h"
#include "file_name.h"
#include "host_encoding.h"

StorableName storableName(const HostEncoding& typedIn, const std::string& typed,
                          std::size_t longest) {
    const std::string cp866 = typedIn.fromHost(typed);
    if (cp866.empty() || cp866.size() > longest)
        return {std::nullopt, NameProblem::length, longest};
    // A "?" may stand for a character the code page lacks, and a line end is no part of a
    // name: both are refused with what the Agat has no code for.
    for (char c : cp866) {
        if (!hasAgatCode(std::uint8_t(c)) || c == '\r' || c == '\n' || c == '?') {
            return {std::nullopt, NameProblem::noCode, longest};
        }
    }
    return {catalogNameCodes(cp866), NameProblem::none, longest};
}

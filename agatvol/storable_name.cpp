#include "storable_name.h"

#include "charset.h"
#include "file_name.h"
#include "host_encoding.h"

std::optional<std::vector<std::uint8_t>> storableName(const HostEncoding& terminal,
                                                      const std::string& typed, std::size_t longest,
                                                      const std::string& what,
                                                      std::string& problem) {
    const std::string cp866 = terminal.fromHost(typed);
    if (cp866.empty() || cp866.size() > longest) {
        problem = what + " takes a name of 1 to " + std::to_string(longest) + " characters";
        return std::nullopt;
    }
    // A "?" may stand for a character the code page lacks, and a line end is no part of a
    // name: both are refused with what the Agat has no code for.
    for (char c : cp866) {
        if (!hasAgatCode(std::uint8_t(c)) || c == '\r' || c == '\n' || c == '?') {
            problem = what + " " + typed + ": the Agat has no code for a character of it";
            return std::nullopt;
        }
    }
    return catalogNameCodes(cp866);
}

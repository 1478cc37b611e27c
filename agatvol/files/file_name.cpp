#include "file_name.h"

#include "charset.h"
#include "host_encoding.h"

std::string agatNameFromPath(std::string_view path) {
    const std::size_t folderEnd = path.find_last_of("\\:/");
    const std::string_view file =
        folderEnd == std::string_view::npos ? path : path.substr(folderEnd + 1);
    const std::size_t dot = file.find('.');
    const std::string_view base = file.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : file.substr(dot);
    return std::string(base.substr(0, BASE_NAME_LENGTH)) +
           std::string(extension.substr(0, EXTENSION_LENGTH));
}

std::vector<std::uint8_t> catalogNameCodes(std::string_view name) {
    std::vector<std::uint8_t> codes;
    for (char c : name) {
        const auto pc = std::uint8_t(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
        codes.push_back(pcToAgatChar(pc));
    }
    return codes;
}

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

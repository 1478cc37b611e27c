/*
 * Works out from an input's path and length alone, without touching a file, the name its parts get
 * in the catalog and the sectors it may take.
 */
#include "import_plan.h"

#include "charset.h"
#include "geometry.h"

namespace {

constexpr std::size_t BASE_NAME_LENGTH = 8;
constexpr std::size_t EXTENSION_LENGTH = 4;
constexpr std::uint64_t DATA_SECTORS_PER_PART = 80;

}  // namespace

std::string agatNameFromPath(std::string_view path) {
    const std::size_t folderEnd = path.find_last_of("\\:/");
    const std::string_view file =
        folderEnd == std::string_view::npos ? path : path.substr(folderEnd + 1);
    // The first dot splits the name, not the last: "notes.tar.gz" gives "notes.tar".
    const std::size_t dot = file.find('.');
    const std::string_view base = file.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : file.substr(dot);
    return std::string(base.substr(0, BASE_NAME_LENGTH)) +
           std::string(extension.substr(0, EXTENSION_LENGTH));
}

std::uint64_t sectorsNeeded(std::uint64_t length) {
    // The division rounds down, so the added sector covers both a partial last one and the end
    // mark: 20,479 bytes take 80 + 1 list = 81, 20,480 take 81 + 2 = 83.
    const std::uint64_t dataSectors = length / SECTOR_SIZE + 1;
    const std::uint64_t listSectors =
        (dataSectors + DATA_SECTORS_PER_PART - 1) / DATA_SECTORS_PER_PART;
    return dataSectors + listSectors;
}

std::string agatCodesOfName(std::string_view name) {
    std::string codes;
    for (char c : name) {
        const auto pc = std::uint8_t(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
        codes += char(pcToAgatChar(pc));
    }
    return codes;
}

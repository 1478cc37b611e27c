#include "file_to_store.h"

#include <algorithm>
#include <cctype>

#include "file_name.h"
#include "host_files.h"
#include "store_operation.h"
#include "tool_context.h"
#include "ts_list.h"
#include "unstorable_report.h"
#include "unstorable_words.h"
#include "whole_input.h"

TextEncoding hostEncoding(const ToolContext& tool) {
    return tool.terminal.isUtf8() ? TextEncoding::utf8 : TextEncoding::cp866;
}

std::optional<std::uint16_t> addressOf(const std::string& typed) {
    int base = 10;
    std::string digits = typed;
    if (digits.rfind("$", 0) == 0) {
        base = 16;
        digits.erase(0, 1);
    } else if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0) {
        base = 16;
        digits.erase(0, 2);
    }
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    unsigned long value = 0;
    for (char c : digits) {
        const int digit = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : (base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                                     ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                     : -1);
        if (digit < 0) return std::nullopt;
        value = value * unsigned(base) + unsigned(digit);
    }
    if (value > 0xFFFF) return std::nullopt;
    return std::uint16_t(value);
}

namespace {

// Whether a FILE is to be taken as a FIL container: its name ends in .fil, in any case.
bool isFilPath(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ending == ".fil";
}

// The file a FIL carries, or why it cannot be stored (said against the FILE): a length that
// is no header and whole sectors, a first list's sector offset that is not zero, no name.
// Service bytes of a file other than K are stored as zero, with a note.
std::optional<FileToStore> carriedFile(ToolContext& tool, const std::string& path,
                                       std::vector<std::uint8_t> bytes, const PutOptions& options) {
    if (bytes.size() <= FIL_HEADER_SIZE || (bytes.size() - FIL_HEADER_SIZE) % SECTOR_SIZE != 0) {
        tool.diagnose(path, std::to_string(bytes.size()) +
                                " bytes is no FIL: a 40-byte header and whole sectors of 256 "
                                "bytes (--text stores it as a text)");
        return std::nullopt;
    }
    // Bytes 5 and 6 of a first list, its sector offset, are bytes 32 and 33 of the header.
    const std::size_t offset = FIL_SERVICE + (TS_LIST_SECTOR_OFFSET - TS_LIST_SERVICE);
    if (bytes[offset] != 0 || bytes[offset + 1] != 0) {
        tool.diagnose(path,
                      "its header names a first list whose sector offset is not 0, so it "
                      "carries no whole file");
        return std::nullopt;
    }
    FileToStore file{path, {}, {}, bytes[FIL_TYPE], {}};
    std::copy_n(bytes.begin() + FIL_SERVICE, FIL_SERVICE_LENGTH, file.service.begin());
    const bool serviceUsed = typeWithoutLock(*file.type) == FILE_TYPE_K;
    if (!serviceUsed && std::any_of(file.service.begin(), file.service.end(),
                                    [](std::uint8_t b) { return b != 0; })) {
        file.service.fill(0);
        tool.diagnose(path, "note: the service bytes of a file of type " +
                                std::string(1, fileTypeLetter(typeWithoutLock(*file.type))) +
                                " are stored as 0, as Agat copiers expect them");
    }
    std::vector<std::uint8_t> name(bytes.begin() + FIL_NAME,
                                   bytes.begin() + FIL_NAME + FILE_NAME_LENGTH);
    while (!name.empty() && name.back() == NAME_FILLER) name.pop_back();
    file.name = options.name ? *options.name : name;
    if (file.name.empty()) {
        tool.diagnose(path, "its header holds no name; --as gives it one");
        return std::nullopt;
    }
    file.cp866.assign(bytes.begin() + FIL_HEADER_SIZE, bytes.end());
    return file;
}

// The file read to its end, whatever it is: a regular file, a pipe, a FIFO, a device, or
// standard input for "-"; nothing, the reason reported, when it cannot be stored.
std::optional<FileToStore> readFileToStore(ToolContext& tool, const std::string& path,
                                           const PutOptions& options) {
    std::string why;
    const auto input = path == STANDARD_INPUT ? tool.files.openStandardInput()
                                              : tool.files.openInputForReading(path, why);
    if (!input) {
        tool.diagnose(path, why);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    const WholeInput read = readWholeInput(*input, LONGEST_PC_TEXT, bytes);
    if (read != WholeInput::read) {
        tool.diagnose(path, read == WholeInput::tooLong ? "too long for an Agat volume"
                                                        : "cannot be read whole");
        return std::nullopt;
    }
    if (isFilPath(path) && !options.rawType && !options.asText) {
        return carriedFile(tool, path, std::move(bytes), options);
    }
    PreparedText text;
    if (options.address) {
        // The load address and the length, little-endian, before the bytes, as a binary holds
        // them.
        if (bytes.size() > 0xFFFF) {
            tool.diagnose(path, "longer than the 65,535 bytes a binary's header can count");
            return std::nullopt;
        }
        const std::uint8_t header[BINARY_HEADER_SIZE] = {
            std::uint8_t(*options.address & 0xFF), std::uint8_t(*options.address >> 8),
            std::uint8_t(bytes.size() & 0xFF), std::uint8_t(bytes.size() >> 8)};
        bytes.insert(bytes.begin(), std::begin(header), std::end(header));
    }
    if (options.rawType) {
        text.cp866 = std::move(bytes);
    } else {
        text = prepareText(bytes, options.encoding, options.lossy);
    }
    if (text.refusal == TextRefusal::unstorable) {
        reportUnstorable(tool, path, text);
        return std::nullopt;
    }
    if (options.name)
        return FileToStore{path, *options.name, std::move(text.cp866), options.rawType};
    NameFromPath name = nameFromPath(path, hostEncoding(tool), options.lossy);
    if (name.ready.refusal != TextRefusal::none) {
        tool.diagnose(path, unstorableInName(name.ready, tool.terminal.isUtf8(), true));
        return std::nullopt;
    }
    return FileToStore{path, std::move(name.catalogCodes), std::move(text.cp866), options.rawType};
}

}  // namespace

std::vector<FileToStore> readFilesToStore(ToolContext& tool, std::span<const std::string> paths,
                                          const PutOptions& options, int& status) {
    std::vector<FileToStore> texts;
    for (const std::string& path : paths) {
        if (auto text = readFileToStore(tool, path, options)) {
            texts.push_back(std::move(*text));
        } else {
            status = EXIT_REFUSED;
        }
    }
    return texts;
}

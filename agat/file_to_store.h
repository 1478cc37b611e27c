#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catalog_layout.h"
#include "fil_container.h"
#include "text_decoding.h"

struct ToolContext;

// The FILE that names standard input.
constexpr const char* STANDARD_INPUT = "-";

// The encoding file names and typed names come in.
TextEncoding hostEncoding(const ToolContext& tool);

// What put's options ask of the files it reads.
struct PutOptions {
    std::optional<TextEncoding> encoding;  // --encoding; without it, detected for each FILE
    bool lossy;
    bool replace;
    bool force;
    std::optional<std::vector<std::uint8_t>> name;  // --as, in catalog codes
    std::optional<FileTypeCode> rawType;            // --raw --type T: the bytes as they are
    bool asText;                                    // --text: a FILE.FIL stored as a text
    std::optional<std::uint16_t> address;           // --address: a binary's header added
};

// A load address as typed: $0800, 0x0800 or 2048; nothing when it is none of these or is past
// the 64 KB a binary's header can name.
std::optional<std::uint16_t> addressOf(const std::string& typed);

// A FILE read whole and made Agat text (or with --raw its bytes as they are), with the name
// it goes under.
struct FileToStore {
    std::string path;
    std::vector<std::uint8_t> name;
    std::vector<std::uint8_t> cp866;   // with --raw or from a FIL, the bytes to store
    std::optional<FileTypeCode> type;  // a file stored as it is: --raw's, or a FIL's
    std::array<std::uint8_t, FIL_SERVICE_LENGTH> service{};
};

// Every FILE, read before the image is held: a slow pipe keeps no other program waiting,
// and a FIFO is read even when the image then cannot be had. A FILE that cannot be stored is
// reported and left out, and `status` set to 1.
std::vector<FileToStore> readFilesToStore(ToolContext& tool, std::span<const std::string> paths,
                                          const PutOptions& options, int& status);

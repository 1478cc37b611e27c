#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog.h"
#include "read_operations.h"

// A JSON string of code page 866 text: UTF-8, with quotes, backslashes and control
// characters escaped.
std::string jsonString(std::string_view cp866Text);

// One image's listing as one JSON object on one line, names and title in UTF-8:
// {"image", "part", "title", "free", "entries": [{"name", "type", "code", "locked",
// "sectors"}]}, and "bytes" in each entry when `lengths` holds one for each. Scripts rely on
// these names; they stay.
std::string jsonListing(const std::string& imagePath, unsigned part, const std::string& cp866Title,
                        unsigned freeSectors, const std::vector<ListedEntry>& entries,
                        const std::vector<std::optional<std::uint64_t>>& lengths,
                        const std::vector<std::optional<BinaryHeader>>& headers = {});

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalog_layout.h"

class HostEncoding;

// A name of the catalog holds 30 codes; a text stored in parts needs one for the digit.
constexpr std::size_t LONGEST_PART_NAME = FILE_NAME_LENGTH - 1;

// A name typed for the catalog, in catalog codes; nothing, with the problem said ("--as takes a
// name of 1 to 29 characters"), when the catalog cannot hold it as typed. `what` names it.
std::optional<std::vector<std::uint8_t>> storableName(const HostEncoding& terminal,
                                                      const std::string& typed, std::size_t longest,
                                                      const std::string& what,
                                                      std::string& problem);

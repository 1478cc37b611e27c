#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "host_encoding.h"
#include "host_file_names.h"

// The page's names are typed and shown in UTF-8, as on a UTF-8 terminal.
inline const HostEncoding PAGE_TEXT = HostEncoding::utf8();

// An Agat name as the page shows it.
inline std::string shown(std::span<const std::uint8_t> agatName) {
    return shownName(PAGE_TEXT, agatToCp866(agatName));
}

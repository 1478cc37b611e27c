#pragma once

#include <cstddef>
#include <cstdint>

#include "catalog_layout.h"

// A FIL container holds one Agat file as archives keep it: a 40-byte header, then every
// data sector of the file, 256 bytes each, in the order its track/sector lists name them,
// so its length is always 40 + 256 * n. Nothing of the header but what it says here is
// written to a disk.
constexpr std::size_t FIL_NAME = 0;  // the 30 name bytes as the catalog entry holds them
constexpr std::size_t FIL_SERVICE = FIL_NAME + FILE_NAME_LENGTH;  // from the first list
constexpr std::size_t FIL_SERVICE_LENGTH = 9;
constexpr std::size_t FIL_TYPE =
    FIL_SERVICE + FIL_SERVICE_LENGTH;  // the entry's type byte, lock bit too
constexpr std::size_t FIL_HEADER_SIZE = FIL_TYPE + 1;
static_assert(FIL_SERVICE == 30 && FIL_TYPE == 39 && FIL_HEADER_SIZE == 40);

// Where the service bytes come from: bytes 3 to 11 of the file's first list, the bytes a list
// leaves to its owner. Files of type K use them; the archives' description says they are zero
// for every other type. That they are these bytes of the list is inferred (the description
// says only "of the first list"); bytes 5 and 6, the list's sector offset, are zero in a
// first list.
constexpr std::size_t TS_LIST_SERVICE = 3;

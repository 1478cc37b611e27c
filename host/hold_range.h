#pragma once

#include <cstdint>

// A program holds an image by a lock on one byte far past the end of any image (a volume is
// 143,360 bytes, an image two of them), as SQLite holds its files: such a lock never stands
// in the way of the program's own reads and writes, even where the system enforces locks,
// as Windows does.
constexpr std::uint64_t HOLD_OFFSET = std::uint64_t(1) << 30;
constexpr std::uint64_t HOLD_LENGTH = 1;

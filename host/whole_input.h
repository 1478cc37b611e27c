#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host_files.h"

// A stream's bytes, read in large blocks to its end, or its first `atMost` when it runs on
// longer; nothing when an error stops it. Bounding it is what lets an endless stream
// (/dev/zero) end at once instead of filling the memory.
std::optional<std::vector<std::uint8_t>> readStream(InputText& stream, std::uint64_t atMost);

// What reading a whole input came to.
enum class WholeInput { read, tooLong, unreadable };

// The whole input into `bytes` when it is at most `longest` bytes long. A regular file is
// read in one transfer once its length is known, so a longer one is refused unread; a
// stream is read until it ends or has given one byte more than `longest`.
WholeInput readWholeInput(InputText& input, std::uint64_t longest,
                          std::vector<std::uint8_t>& bytes);

#pragma once

#include <cstdint>

#include "host_file.h"

// Holds the open file, trying again with short sleeps until the hold is had or the wait is
// over: the systems' waiting locks wait without end, so they are never used.
HoldOutcome holdFile(HostFile& file, HoldKind kind, std::uint64_t waitMilliseconds);

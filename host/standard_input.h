#pragma once

#include <cstddef>

// The program's standard input from where it stands, as a stream: fewer bytes than asked
// only at its end or on an error, which sets `failed`.
std::size_t readStandardInput(void* into, std::size_t size, bool& failed);

#pragma once

#include <cstdint>

class Console;

// 100 * done / total rounded to the nearest integer, halves away from zero.
unsigned roundedPercent(std::uint64_t done, std::uint64_t total);

// Progress is one line rewritten in place: CR, " Complete ", the percentage and "%",
// with no line end. It is shown within some tens of milliseconds.
void writeProgress(Console& console, unsigned percent);

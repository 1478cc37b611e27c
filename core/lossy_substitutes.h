#pragma once

#include <string_view>

// What --lossy stores for a character the Agat has no code for: the nearest that it has,
// so that the text still reads the same. Tabs are left to the caller, which knows the
// column; everything without a substitute becomes "?".
std::u32string_view lossySubstitute(char32_t character);

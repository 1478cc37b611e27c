/*
 * Rounds progress and redraws its line.
 */
#include "progress.h"

#include <string>

#include "console.h"

unsigned roundedPercent(std::uint64_t done, std::uint64_t total) {
    // Adding half the divisor rounds: 1 of 8 gives 208 / 16 = 13. The total must not be 0.
    return unsigned((200 * done + total) / (2 * total));
}

void writeProgress(Console& console, unsigned percent) {
    console.write("\r Complete " + std::to_string(percent) + "%");
    console.showSoon();
}

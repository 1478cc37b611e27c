/*
 * Turns PC text bytes into Agat codes one block at a time, a CR LF pair becoming a single line
 * end.
 */
#include "agat_text.h"

#include "charset.h"

namespace {

constexpr std::uint8_t CR = 0x0D;
constexpr std::uint8_t LF = 0x0A;

}  // namespace

AgatTextEncoder::Encoded AgatTextEncoder::encode(std::span<const std::uint8_t> pc,
                                                 std::span<std::uint8_t> agat) {
    std::size_t taken = 0, stored = 0;
    while (taken < pc.size() && stored < agat.size()) {
        const std::uint8_t byte = pc[taken++];
        const bool lfOfCrLf = byte == LF && previousWasCr_;
        // Kept between calls, so an LF that opens the next block still pairs with the CR before
        // it.
        previousWasCr_ = byte == CR;
        if (lfOfCrLf) continue;
        agat[stored++] = byte == CR || byte == LF ? AGAT_LINE_END : pcToAgatChar(byte);
    }
    return {taken, stored};
}

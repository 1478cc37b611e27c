#include "agat_text.h"

#include <cstring>

#include "charset.h"

namespace {

constexpr std::uint8_t CR = 0x0D;
constexpr std::uint8_t LF = 0x0A;

}  // namespace

std::span<const std::uint8_t> untilTextEnd(std::span<const std::uint8_t> codes) {
    // memchr, not a loop of our own: the library's search takes many codes a step, and every
    // sector of every text is searched.
    const void* end =
        codes.empty() ? nullptr : std::memchr(codes.data(), AGAT_TEXT_END, codes.size());
    if (!end) return codes;
    return codes.first(std::size_t(static_cast<const std::uint8_t*>(end) - codes.data()));
}

AgatTextEncoder::Encoded AgatTextEncoder::encode(std::span<const std::uint8_t> pc,
                                                 std::span<std::uint8_t> agat) {
    std::size_t taken = 0, stored = 0;
    while (taken < pc.size() && stored < agat.size()) {
        const std::uint8_t byte = pc[taken++];
        const bool lfOfCrLf = byte == LF && previousWasCr_;
        previousWasCr_ = byte == CR;
        if (lfOfCrLf) continue;
        agat[stored++] = byte == CR || byte == LF ? AGAT_LINE_END : pcToAgatChar(byte);
    }
    return {taken, stored};
}

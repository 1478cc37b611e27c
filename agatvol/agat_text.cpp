#include "agat_text.h"

#include "charset.h"

namespace {

constexpr std::uint8_t CR = 0x0D;
constexpr std::uint8_t LF = 0x0A;

}  // namespace

void decodeTextSector(const SectorBuffer& sector, std::string& pcText) {
    // Each code gives at most two bytes (a line end gives CR LF).
    pcText.resize(2 * SECTOR_SIZE);
    char* out = pcText.data();
    for (std::size_t i = 0; i < SECTOR_SIZE && sector[i] != AGAT_TEXT_END; ++i) {
        if (sector[i] == AGAT_LINE_END) {
            *out++ = '\r';
            *out++ = '\n';
        } else {
            *out++ = char(agatToPcChar(sector[i]));
        }
    }
    pcText.resize(std::size_t(out - pcText.data()));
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

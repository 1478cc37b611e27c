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

bool AgatTextEncoder::encode(std::uint8_t pcByte, std::uint8_t& agatCode) {
    const bool lfOfCrLf = pcByte == LF && previousWasCr_;
    previousWasCr_ = pcByte == CR;
    if (lfOfCrLf) return false;
    agatCode = pcByte == CR || pcByte == LF ? AGAT_LINE_END : pcToAgatChar(pcByte);
    return true;
}

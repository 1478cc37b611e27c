#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Agat text: codes of the Agat character set, each line ended by 0x8D, the text ended by a
// 0x00 in its last data sector. The same two codes end a volume's title.
constexpr std::uint8_t AGAT_TEXT_END = 0x00;
constexpr std::uint8_t AGAT_LINE_END = 0x8D;

// The codes before the first text end, or all of them when there is none.
std::span<const std::uint8_t> untilTextEnd(std::span<const std::uint8_t> codes);

// PC text into Agat text, piece by piece. A PC line ends with CR LF, a lone CR or a lone
// LF; the Agat ends a line with one 0x8D, so the LF of a CR LF gives no code, also when the
// CR ended the piece before.
class AgatTextEncoder {
  public:
    struct Encoded {
        std::size_t taken;   // PC bytes used
        std::size_t stored;  // Agat codes written
    };
    // Encodes PC bytes from the front of `pc` until `agat` is full or `pc` is used up.
    Encoded encode(std::span<const std::uint8_t> pc, std::span<std::uint8_t> agat);

  private:
    bool previousWasCr_ = false;
};

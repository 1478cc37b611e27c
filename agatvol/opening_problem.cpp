/*
 * Turns the outcome of opening a volume into one phrase, with the two refusals tested before the
 * length, and empty text when none applies.
 */
#include "opening_problem.h"

#include <cstdint>

#include "geometry.h"
#include "volume_opening.h"

namespace {

std::string withThousands(std::uint64_t number) {
    std::string digits = std::to_string(number);
    // Working from the right keeps the positions still to come valid: 1234567 gets a comma at 4,
    // then at 1, while 143360 gets one at 3.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

std::string shortness(unsigned part, std::uint64_t partBytes) {
    return std::string(part == 2 ? "part 2 is" : "image") +
           " too short: " + withThousands(partBytes) + (partBytes == 1 ? " byte" : " bytes") +
           ", a volume needs " + withThousands(BYTES_PER_VOLUME);
}

}  // namespace

std::string openingProblem(const OpenedVolume& opened) {
    using Refusal = OpenedVolume::Refusal;
    if (opened.refusal == Refusal::heldByAnother) return "held by another program";
    if (opened.refusal == Refusal::noSuchPart) {
        return "the image holds one volume, so it has no part 2";
    }
    if (opened.partBytes) return shortness(opened.part, *opened.partBytes);
    return "";
}

/*
 * Hands out a text of known length block by block: available() refills only when the block is used
 * up, and consume() moves on within it.
 */
#include "input_bytes.h"

#include <algorithm>

#include "run_error.h"

namespace {

constexpr std::size_t BLOCK_SIZE = 1 << 16;

}  // namespace

InputBytes::InputBytes(InputText& input, std::uint64_t length) : input_(input), length_(length) {}

void InputBytes::fill() {
    const std::size_t wanted =
        std::size_t(std::min<std::uint64_t>(BLOCK_SIZE, length_ - consumed_));
    block_.resize(wanted);
    if (input_.readAt(consumed_, block_.data(), wanted) != wanted) {
        throw RunError{run_error_code::READ_FAILED, "readFile"};
    }
    position_ = 0;
}

std::span<const std::uint8_t> InputBytes::available() {
    if (position_ == block_.size() && !atEnd()) fill();
    return std::span<const std::uint8_t>(block_).subspan(position_);
}

// Both counts move together, so `count` must not exceed what available() gave; fill() reads on
// from consumed_.
void InputBytes::consume(std::size_t count) {
    position_ += count;
    consumed_ += count;
}

/*
 * Reads an input into memory under a length bound: a stream block by block until it ends, a
 * regular file by its known length in one positioned read.
 */
#include "whole_input.h"

#include <algorithm>
#include <utility>

namespace {

// As large as the blocks of an import, so that a pipe is emptied in a few calls.
constexpr std::uint64_t BLOCK_SIZE = 1 << 16;

}  // namespace

std::optional<std::vector<std::uint8_t>> readStream(InputText& stream, std::uint64_t atMost) {
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < atMost) {
        const std::size_t had = bytes.size();
        // The last block shrinks to what the bound leaves: an `atMost` of 100000 asks for 65536
        // bytes, then 34464.
        const std::size_t wanted = std::size_t(std::min(BLOCK_SIZE, atMost - had));
        bytes.resize(had + wanted);
        bool failed = false;
        const std::size_t got = stream.readNext(bytes.data() + had, wanted, failed);
        bytes.resize(had + got);
        if (failed) return std::nullopt;
        if (got < wanted) break;
    }
    return bytes;
}

WholeInput readWholeInput(InputText& input, std::uint64_t longest,
                          std::vector<std::uint8_t>& bytes) {
    if (input.isStream()) {
        // With `longest` 10, eleven bytes prove the stream too long, while ten or fewer mean it
        // ended in time.
        std::optional<std::vector<std::uint8_t>> streamed = readStream(input, longest + 1);
        if (!streamed) return WholeInput::unreadable;
        if (streamed->size() > longest) return WholeInput::tooLong;
        bytes = std::move(*streamed);
        return WholeInput::read;
    }
    const std::uint64_t length = input.length();
    if (length > longest) return WholeInput::tooLong;
    bytes.resize(std::size_t(length));
    // A file that shrank after its length was taken comes up short here.
    if (input.readAt(0, bytes.data(), bytes.size()) != bytes.size()) return WholeInput::unreadable;
    return WholeInput::read;
}

#include "streams.h"

#include "standard_output.h"

namespace {

constexpr std::size_t OUTPUT_BLOCK = 1 << 16;

}  // namespace

StandardStreams::~StandardStreams() {
    writeStandardOutput(pending_);
}

void StandardStreams::out(std::string_view text) {
    pending_ += text;
    if (pending_.size() >= OUTPUT_BLOCK) {
        writeStandardOutput(pending_);
        pending_.clear();
    }
}

void StandardStreams::err(std::string_view text) {
    writeStandardOutput(pending_);  // what came before a diagnostic stays before it
    pending_.clear();
    writeStandardError(text);
}

#include "streams.h"

#include "standard_output.h"

namespace {

constexpr std::size_t OUTPUT_BLOCK = 1 << 16;

}  // namespace

StandardStreams::StandardStreams() : errorIsTerminal_(standardErrorIsTerminal()) {}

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
    if (progressOnLine_ > 0) {
        writeStandardError("\r" + std::string(progressOnLine_, ' ') + "\r");
        progressOnLine_ = 0;
    }
    writeStandardError(text);
}

void StandardStreams::progress(std::string_view text) {
    if (!errorIsTerminal_) return;
    writeStandardError(text);
    const std::size_t lineStart = text.rfind('\r');
    // What follows the last carriage return is on the line; an erased display ends in one.
    progressOnLine_ = lineStart == std::string_view::npos ? progressOnLine_ + text.size()
                                                          : text.size() - lineStart - 1;
}

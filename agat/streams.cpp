#include "streams.h"

#include "standard_output.h"

namespace {

constexpr std::size_t OUTPUT_BLOCK = 1 << 16;

}  // namespace

StandardStreams::StandardStreams()
    : outputIsConsole_(standardStreamIsConsole(StandardStream::output)),
      errorIsTerminal_(standardErrorIsTerminal()) {}

void StandardStreams::out(std::string_view text) {
    if (delivery_.outputLost) return;
    pending_ += text;
    if (pending_.size() >= OUTPUT_BLOCK) writePending();
}

void StandardStreams::err(std::string_view text) {
    writePending();  // what came before a diagnostic stays before it
    if (progressOnLine_ > 0) {
        writeError("\r" + std::string(progressOnLine_, ' ') + "\r");
        progressOnLine_ = 0;
    }
    writeError(text);
}

void StandardStreams::progress(std::string_view text) {
    if (!errorIsTerminal_) return;
    writeError(text);
    const std::size_t lineStart = text.rfind('\r');
    // What follows the last carriage return is on the line; an erased display ends in one.
    progressOnLine_ = lineStart == std::string_view::npos ? progressOnLine_ + text.size()
                                                          : text.size() - lineStart - 1;
}

StreamsDelivery StandardStreams::finish() {
    writePending();
    return delivery_;
}

void StandardStreams::writePending() {
    std::string why;
    if (!delivery_.outputLost && !writeStandardStream(StandardStream::output, pending_, why)) {
        delivery_.outputLost = why;
    }
    pending_.clear();
}

// Each diagnostic stands alone, so one that is lost does not keep the next from being tried;
// the first loss is the one kept.
void StandardStreams::writeError(std::string_view text) {
    std::string why;
    if (!writeStandardStream(StandardStream::error, text, why) && !delivery_.errorLost) {
        delivery_.errorLost = why;
    }
}

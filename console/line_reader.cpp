/*
 * Gathers blocks in pending_ until it holds an LF, then cuts one line off the front and keeps the
 * rest for later calls.
 */
#include "line_reader.h"

bool LineReader::fill() {
    char block[4096];
    const std::size_t got = source_(block, sizeof block);
    if (got == 0) {
        ended_ = true;  // end of input, or an input that cannot be read any more
        return false;
    }
    pending_.append(block, got);
    return true;
}

bool LineReader::next(std::string& line) {
    std::size_t end;
    while ((end = pending_.find('\n')) == std::string::npos) {
        // A last line without LF is still handed out; the call after it finds nothing and gives
        // false.
        if (ended_ || !fill()) {
            line = std::move(pending_);
            pending_.clear();
            return !line.empty();
        }
    }
    line.assign(pending_, 0, end);
    pending_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

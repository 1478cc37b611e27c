#include "temporary_file.h"

#include <atomic>
#include <utility>

#include "host_paths.h"

namespace {

// The `count`-th temporary name for the file at `path`, in its folder.
std::string temporaryName(const std::string& path, unsigned count) {
    auto nameStart = path.end();
    while (nameStart != path.begin() && !isHostPathSeparator(*(nameStart - 1))) --nameStart;
    return std::string(path.begin(), nameStart) + "." + std::string(nameStart, path.end()) + "." +
           std::to_string(processId()) + "-" + std::to_string(count) + ".tmp";
}

}  // namespace

// Another name is tried while the one tried is taken, up to a bound that only a folder full
// of such names reaches.
TemporaryFile::TemporaryFile(std::string path, int& error) : path_(std::move(path)) {
    constexpr int TRIES = 100;
    static std::atomic<unsigned> count{0};
    for (int tried = 0; tried < TRIES; ++tried) {
        std::string name = temporaryName(path_, ++count);
        file_ = HostFile::createNew(name, error);
        if (file_.isOpen()) {
            temporary_ = std::move(name);
            return;
        }
        if (!isPathTaken(error)) return;
    }
}

bool TemporaryFile::place(bool replace, int& error) {
    // Closed before the move: Windows moves no open file, and a close can be the first to
    // report that the bytes could not be kept.
    if (!file_.close(error) || !moveFile(temporary_, path_, replace, error)) {
        discard();
        return false;
    }
    temporary_.clear();
    return true;
}

void TemporaryFile::discard() {
    file_.close();
    if (!temporary_.empty()) removeFile(std::exchange(temporary_, {}));
}

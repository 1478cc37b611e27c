// The host layer on POSIX: files by descriptor, positioned transfers, errno mapped to the
// programs' error codes, "/" as the only path separator.
#include <fcntl.h>
#include <langinfo.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <utility>

#include "host_file.h"
#include "host_locale.h"
#include "host_paths.h"
#include "run_error.h"
#include "standard_input.h"
#include "standard_output.h"

namespace {

int openFile(const std::string& path, int flags, int& error) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    error = fd < 0 ? errno : 0;
    return fd;
}

bool parentIsDirectory(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string parent = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    struct stat info {};
    return ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Repeats a positioned transfer until the block has moved whole, the file ends or an error
// stops it; a signal that interrupts it is not an error.
template <typename Transfer>
std::size_t transferWhole(std::size_t size, Transfer transfer) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t moved = transfer(done);
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) break;
        done += std::size_t(moved);
    }
    return done;
}

// Reads from the descriptor's position until the block is whole, the stream ends or an
// error stops it.
std::size_t readOnward(int fd, void* into, std::size_t size, bool& failed) {
    auto* bytes = static_cast<char*>(into);
    failed = false;
    return transferWhole(size, [&](std::size_t done) {
        const ssize_t moved = ::read(fd, bytes + done, size - done);
        failed = moved < 0 && errno != EINTR;
        return moved;
    });
}

}  // namespace

HostFile HostFile::openExisting(const std::string& path, int& error) {
    return HostFile(openFile(path, O_RDWR, error));
}

HostFile HostFile::openForReading(const std::string& path, int& error) {
    return HostFile(openFile(path, O_RDONLY, error));
}

HostFile HostFile::createNew(const std::string& path, int& error) {
    return HostFile(openFile(path, O_RDWR | O_CREAT | O_EXCL, error));
}

HostFile HostFile::create(const std::string& path, int& error) {
    return HostFile(openFile(path, O_RDWR | O_CREAT | O_TRUNC, error));
}

void HostFile::close() {
    if (isOpen()) ::close(int(std::exchange(handle_, NO_FILE)));
}

std::uint64_t HostFile::length() const {
    return shape().length;
}

HostFile::Shape HostFile::shape() const {
    struct stat info {};
    if (!isOpen() || ::fstat(int(handle_), &info) != 0) return {};
    const bool stream = !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
    return {stream, info.st_size < 0 ? 0 : std::uint64_t(info.st_size)};
}

std::size_t HostFile::readAt(std::uint64_t offset, void* into, std::size_t size) const {
    auto* bytes = static_cast<char*>(into);
    return transferWhole(size, [&](std::size_t done) {
        return ::pread(int(handle_), bytes + done, size - done, off_t(offset + done));
    });
}

std::size_t HostFile::readNext(void* into, std::size_t size, bool& failed) const {
    return readOnward(int(handle_), into, size, failed);
}

// The FIFO is opened again for reading only before the first is closed, so that what a
// writer has put in it already stays. When nothing has come yet, no writer may have opened
// it yet either, and reading would find its end at once; so it is opened once more after
// the first is closed, an open that waits, as every reader's of a FIFO does, for a writer.
void HostFile::stopWriting(const std::string& path) {
    struct stat info {};
    if (!isOpen() || ::fstat(int(handle_), &info) != 0 || !S_ISFIFO(info.st_mode)) return;
    int error = 0;
    HostFile reader = openForReading(path, error);
    int waiting = 0;
    const bool nothingYet =
        reader.isOpen() && ::ioctl(int(reader.handle_), FIONREAD, &waiting) == 0 && waiting == 0;
    *this = std::move(reader);
    if (!nothingYet) return;
    HostFile afterWriter = openForReading(path, error);
    if (afterWriter.isOpen()) *this = std::move(afterWriter);
}

std::size_t HostFile::writeAt(std::uint64_t offset, const void* from, std::size_t size) {
    const auto* bytes = static_cast<const char*>(from);
    return transferWhole(size, [&](std::size_t done) {
        return ::pwrite(int(handle_), bytes + done, size - done, off_t(offset + done));
    });
}

bool removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

int hostOpenErrorCode(int error, const std::string& path) {
    switch (error) {
        case ENOENT:
            return parentIsDirectory(path) ? run_error_code::FILE_NOT_FOUND
                                           : run_error_code::PATH_NOT_FOUND;
        case ENOTDIR:
            return run_error_code::PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return run_error_code::ACCESS_DENIED;
        default:
            return error;
    }
}

bool isHostPathSeparator(char c) {
    return c == '/';
}

namespace {

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return;
        bytes.remove_prefix(std::size_t(done));
    }
}

}  // namespace

void writeStandardOutput(std::string_view bytes) {
    writeAll(STDOUT_FILENO, bytes);
}

void writeStandardError(std::string_view bytes) {
    writeAll(STDERR_FILENO, bytes);
}

std::size_t readStandardInput(void* into, std::size_t size, bool& failed) {
    return readOnward(STDIN_FILENO, into, size, failed);
}

bool standardErrorIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

std::string hostErrorText(int error) {
    return std::strerror(error);
}

HostEncoding localeEncoding() {
    // Only the character type matters here: it names the encoding of the terminal.
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    for (const char* name : {"CP866", "IBM866", "866"}) {
        if (codeset != nullptr && strcasecmp(codeset, name) == 0) return HostEncoding::cp866();
    }
    return HostEncoding::utf8();
}

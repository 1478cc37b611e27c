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

#include "console_window.h"
#include "file_patterns.h"
#include "hold_range.h"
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
// stops it, whose number `error` receives; a signal that interrupts it is not an error. A
// write that moves nothing without an error has found no room.
template <typename Transfer>
std::size_t transferWhole(std::size_t size, Transfer transfer, int& error) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t moved = transfer(done);
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) {
            error = moved < 0 ? errno : ENOSPC;
            break;
        }
        done += std::size_t(moved);
    }
    return done;
}

// What link() says when the file system has no hard links (FAT, some network shares) or
// makes none here, even within one folder (EXDEV from some union and network mounts),
// rather than that the path is taken.
bool linksUnsupported(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS ||
           error == EXDEV;
}

// A second name for the file, then the first one dropped: link() never replaces a file, so
// one that appeared at `to` meanwhile is kept. Without hard links, a rename after a fresh
// look is the nearest the file system allows.
bool moveWithoutReplacing(const std::string& from, const std::string& to, int& error) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        // The file is in place whole; a temporary name that cannot be dropped is only a
        // second name for it.
        ::unlink(from.c_str());
        return true;
    }
    error = errno;
    if (!linksUnsupported(error)) return false;
    if (pathExists(to)) {
        error = EEXIST;
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = errno;
    return false;
}

// Reads from the descriptor's position until the block is whole, the stream ends or an
// error stops it.
std::size_t readOnward(int fd, void* into, std::size_t size, bool& failed) {
    auto* bytes = static_cast<char*>(into);
    failed = false;
    int error = 0;  // a read that moves nothing is the end of the stream, no error
    return transferWhole(
        size,
        [&](std::size_t done) {
            const ssize_t moved = ::read(fd, bytes + done, size - done);
            failed = moved < 0 && errno != EINTR;
            return moved;
        },
        error);
}

}  // namespace

HostFile HostFile::openExisting(const std::string& path, int& error) {
    return HostFile(openFile(path, O_RDWR, error));
}

// A folder opens for reading on POSIX, though it holds no bytes to read: it is refused as
// Windows refuses it, so that it is never taken for an empty file.
HostFile HostFile::openForReading(const std::string& path, int& error) {
    HostFile file(openFile(path, O_RDONLY, error));
    struct stat info {};
    if (file.isOpen() && ::fstat(int(file.handle_), &info) == 0 && S_ISDIR(info.st_mode)) {
        file.close();
        error = EISDIR;
    }
    return file;
}

HostFile HostFile::createNew(const std::string& path, int& error) {
    return HostFile(openFile(path, O_RDWR | O_CREAT | O_EXCL, error));
}

HostFile HostFile::create(const std::string& path, int& error) {
    return HostFile(openFile(path, O_RDWR | O_CREAT | O_TRUNC, error));
}

namespace {

// Locks of an open file description, which every descriptor of one open shares and no other
// open does, also within one process; where the system lacks them, the locks of a process.
// Never mixed with flock(), which Linux keeps apart from both.
#ifdef F_OFD_SETLK
constexpr int SET_LOCK = F_OFD_SETLK;
#else
constexpr int SET_LOCK = F_SETLK;
#endif

bool setHoldLock(int fd, short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = off_t(HOLD_OFFSET);
    range.l_len = off_t(HOLD_LENGTH);
    int result;
    do {
        result = ::fcntl(fd, SET_LOCK, &range);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace

// EAGAIN and EACCES are another's lock; ENOLCK, EOPNOTSUPP, EINVAL and the rest say that this
// file system (a network share, a FUSE mount) gives none.
HoldOutcome HostFile::tryHold(HoldKind kind) {
    if (setHoldLock(int(handle_), kind == HoldKind::exclusive ? F_WRLCK : F_RDLCK)) {
        return HoldOutcome::held;
    }
    return errno == EAGAIN || errno == EACCES ? HoldOutcome::heldByAnother
                                              : HoldOutcome::unsupported;
}

void HostFile::release() {
    if (isOpen()) setHoldLock(int(handle_), F_UNLCK);
}

// fdatasync leaves out only what a reader never needs (the times); macOS has no fdatasync,
// and its fsync is the flush it gives. A file system that has no flush (some network and
// virtual ones) says EINVAL or ENOTSUP.
BarrierOutcome HostFile::sync(int& error) {
    error = 0;
#ifdef __APPLE__
    const int result = ::fsync(int(handle_));
#else
    const int result = ::fdatasync(int(handle_));
#endif
    if (result == 0) return BarrierOutcome::done;
    error = errno;
    return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP ? BarrierOutcome::unsupported
                                                                      : BarrierOutcome::failed;
}

// The folder's entry for a new name lives in the folder itself, which only its own flush makes
// durable. A folder that cannot be opened or flushed is no failure of the file in it.
void syncFolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

bool HostFile::close(int& error) {
    error = 0;
    // Linux releases the descriptor even when close() is interrupted, so that is no error.
    if (isOpen() && ::close(int(std::exchange(handle_, NO_FILE))) != 0 && errno != EINTR) {
        error = errno;
    }
    return error == 0;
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
    int error = 0;  // the caller sees a read that stops short, whatever stopped it
    return transferWhole(
        size,
        [&](std::size_t done) {
            return ::pread(int(handle_), bytes + done, size - done, off_t(offset + done));
        },
        error);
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

std::size_t HostFile::writeAt(std::uint64_t offset, const void* from, std::size_t size,
                              int& error) {
    const auto* bytes = static_cast<const char*>(from);
    return transferWhole(
        size,
        [&](std::size_t done) {
            return ::pwrite(int(handle_), bytes + done, size - done, off_t(offset + done));
        },
        error);
}

bool removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

int pathTakenError() {
    return EEXIST;
}

bool isPathTaken(int error) {
    return error == EEXIST;
}

bool moveFile(const std::string& from, const std::string& to, bool replace, int& error) {
    if (!replace) return moveWithoutReplacing(from, to, error);
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = errno;
    return false;
}

unsigned long processId() {
    return static_cast<unsigned long>(::getpid());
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

std::string hostFileName(std::string name) {
    return name;
}

std::vector<std::string> expandFilePattern(const std::string& argument) {
    return {argument};
}

namespace {

// Moves the bytes in as few writes as the descriptor takes; the errno of the write that
// failed, or 0 when all arrived.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) return errno;
        // A write that moves nothing of a non-empty block sets no errno; it is an I/O fault.
        if (done == 0) return EIO;
        bytes.remove_prefix(std::size_t(done));
    }
    return 0;
}

}  // namespace

bool writeStandardStream(StandardStream stream, std::string_view bytes, std::string& why) {
    const int error =
        writeAll(stream == StandardStream::output ? STDOUT_FILENO : STDERR_FILENO, bytes);
    if (error != 0) why = hostErrorText(error);
    return error == 0;
}

// A terminal here is written bytes, which it reads in the encoding of its locale.
bool standardStreamIsConsole(StandardStream) {
    return false;
}

void writeStandardOutput(std::string_view bytes) {
    writeAll(STDOUT_FILENO, bytes);
}

// A terminal stays when the program ends, so no run is held for a key here: the window
// tells of no programs sharing it, and nothing is shown or waited for.
unsigned HostConsoleWindow::programsSharing() const {
    return 0;
}

bool HostConsoleWindow::showLine(std::string_view) {
    return false;
}

void HostConsoleWindow::waitForKey() {}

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

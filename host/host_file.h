#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sector_device.h"

// A file of the host, opened by path exactly as given. Transfers are whole blocks at
// explicit positions, so no call depends on a file position left by another.
class HostFile {
  public:
    HostFile() = default;
    // Opens an existing file for reading and writing; error receives the host's error
    // number on failure.
    static HostFile openExisting(const std::string& path, int& error);
    // Opens an existing file for reading only.
    static HostFile openForReading(const std::string& path, int& error);
    // Creates a new file for reading and writing; fails when one exists at the path.
    static HostFile createNew(const std::string& path, int& error);
    // Creates the file, or truncates one that exists, for reading and writing.
    static HostFile create(const std::string& path, int& error);

    HostFile(HostFile&& other) noexcept;
    HostFile& operator=(HostFile&& other) noexcept;
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;
    ~HostFile();

    bool isOpen() const { return handle_ != NO_FILE; }
    std::uint64_t length() const;
    // What one query of the file system tells of the open file: whether it is a stream (a
    // pipe, a FIFO, a device: anything but a regular file or a folder), whose bytes are read
    // in order to an end no length foretells, and the length the file system gives, which
    // only a regular file's is worth anything.
    struct Shape {
        bool stream = false;
        std::uint64_t length = 0;
    };
    Shape shape() const;
    // The number of bytes transferred: less than asked at the end of the file or on an error.
    std::size_t readAt(std::uint64_t offset, void* into, std::size_t size) const;
    // A stream's next bytes: less than asked only at its end or on an error, which sets
    // `failed`.
    std::size_t readNext(void* into, std::size_t size, bool& failed) const;
    // A stream opened for reading and writing, at `path`, made one that is only read from.
    // On POSIX a FIFO or pipe that its reader may write never ends; Windows has no such
    // stream, and the file is left as it is.
    void stopWriting(const std::string& path);
    std::size_t writeAt(std::uint64_t offset, const void* from, std::size_t size);
    // The same, and `error` receives the host's error number when fewer bytes were written.
    std::size_t writeAt(std::uint64_t offset, const void* from, std::size_t size, int& error);
    // One attempt at holding the file, without waiting; see SectorDevice::hold.
    HoldOutcome tryHold(HoldKind kind);
    void release();
    // Flushes what was written to the file to the medium (its data, and its length when that
    // changed); `error` receives the host's number when the flush failed or is not given.
    BarrierOutcome sync(int& error);
    void close();
    // The same, false when the host reports that what was written could not be kept; the
    // file is closed either way.
    bool close(int& error);

  private:
    // The platform's own handle of the open file (a descriptor on POSIX).
    using NativeHandle = std::intptr_t;
    static constexpr NativeHandle NO_FILE = -1;

    explicit HostFile(NativeHandle handle) : handle_(handle) {}
    NativeHandle handle_ = NO_FILE;
};

// Flushes the folder that holds `path` to the medium, so that a name given to a file there
// survives a power cut; where folders cannot be flushed (Windows) there is nothing to do.
void syncFolderOf(const std::string& path);

// Deletes a file by its path; false when it cannot.
bool removeFile(const std::string& path);

// Whether anything (a file, a folder, a link, even one to nothing) has this path.
bool pathExists(const std::string& path);

// The host's error number for a path that is taken, and whether an error number says so.
int pathTakenError();
bool isPathTaken(int error);

// Gives the closed file at `from` the path `to` in the same folder in one step, so that `to`
// names either what it named before or the whole file. A file at `to` is replaced only when
// `replace`; otherwise the move fails with the path-taken error, also for one that appeared
// after the caller looked. False when it fails, and `error` receives the host's number.
bool moveFile(const std::string& from, const std::string& to, bool replace, int& error);

// This process's id, which no other running process has.
unsigned long processId();

// What the host calls an error number, in words ("No such file or directory").
std::string hostErrorText(int error);

// The error code that an open or create failure reports: 2 file not found, 3 path not
// found (a missing or non-directory component), 5 access denied, or the host's number.
int hostOpenErrorCode(int error, const std::string& path);

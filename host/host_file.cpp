/*
 * Keeps each handle with one owner: a move leaves NO_FILE behind, and assignment and destruction
 * close what the object held.
 */
#include "host_file.h"

#include <utility>

HostFile::HostFile(HostFile&& other) noexcept : handle_(std::exchange(other.handle_, NO_FILE)) {}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, NO_FILE);
    }
    return *this;
}

HostFile::~HostFile() {
    close();
}

std::size_t HostFile::writeAt(std::uint64_t offset, const void* from, std::size_t size) {
    int error = 0;
    return writeAt(offset, from, size, error);
}

void HostFile::close() {
    int error = 0;
    // Callers that must know whether written bytes were kept use close(error).
    close(error);
}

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

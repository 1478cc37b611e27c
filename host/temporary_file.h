#pragma once

#include <string>

#include "host_file.h"

// A file made under a temporary name in the folder of the path it is for and given that
// path in one step once whole, so that the path names either what it named before or the
// whole file: a run that fails or is stopped midway leaves no part of a file there. The
// temporary name is a dot name, which listings pass over, with this process's id and a
// count, so that no other run and no other file of this one picks it; a file of that name
// may still be there, so it is taken by an exclusive creation. Deleted unless placed.
class TemporaryFile {
  public:
    // A closed file when no temporary could be made, and `error` holds the host's number.
    TemporaryFile(std::string path, int& error);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { discard(); }

    bool isOpen() const { return file_.isOpen(); }
    HostFile& file() { return file_; }
    // The path the file is for.
    const std::string& path() const { return path_; }
    // Closes the file and gives it its path, a file there replaced only when `replace` (see
    // moveFile); false when the close says the bytes were not kept or the move fails, and
    // then the temporary is deleted and `error` holds the host's number.
    bool place(bool replace, int& error);
    // Closes the file and deletes it, unless it was placed.
    void discard();

  private:
    HostFile file_;
    std::string temporary_;  // empty once placed or deleted
    std::string path_;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sector_device.h"

// The PC text being imported: a regular file, whose length the file system knows and whose
// bytes can be read at any offset, or a stream (a pipe, a FIFO, a character device,
// standard input), whose bytes come once, in order, and whose length is known only when it
// has ended.
class InputText {
  public:
    virtual ~InputText() = default;
    virtual bool isStream() const = 0;
    // A regular file's length; a stream has none to tell.
    virtual std::uint64_t length() const = 0;
    // A regular file's bytes from `offset`, fewer than asked at the end of the file or on an
    // error.
    virtual std::size_t readAt(std::uint64_t offset, std::uint8_t* into, std::size_t size) = 0;
    // A stream's next bytes, fewer than asked only at its end or on an error, and then
    // `failed` tells which.
    virtual std::size_t readNext(std::uint8_t* into, std::size_t size, bool& failed) = 0;
};

// The PC file an extraction writes, in the order its bytes come.
class TextOutput {
  public:
    virtual ~TextOutput() = default;
    // Ends the run with the run-time error 101 when the bytes cannot all be written.
    virtual void write(std::string_view bytes) = 0;
};

// A file that appears at its path only once it is whole: written under a temporary name in
// the folder of its path and then given the path in one step, so that a run that fails or
// is stopped midway leaves no part of a file there, and a file that was there is untouched
// until the new one replaces it whole.
class StagedFile {
  public:
    // Deletes the temporary file unless it was finished.
    virtual ~StagedFile() = default;
    // False unless all the bytes were written, and `why` says why in the host's words; the
    // temporary file is deleted then.
    virtual bool write(std::string_view bytes, std::string& why) = 0;
    // Gives the file written its path; false when it cannot, the temporary file deleted and
    // `why` saying why.
    virtual bool finish(std::string& why) = 0;
};

// Whether a new image is flushed to the medium before it takes its path and its name after:
// always, unless a script that syncs once itself asks for none (agat --no-sync).
enum class NewImageFlushes { on, off };

// A file being made whole, block by block: a blank image. It is written under a temporary
// name beside its path and appears there only when finished, so that no run ever opens it
// half made, and one that fails or is stopped midway leaves no part of it at the path.
class NewFile {
  public:
    // Deletes the temporary file unless it was finished.
    virtual ~NewFile() = default;
    // False unless the whole block was written.
    virtual bool writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) = 0;
    // Closes the file and gives it its path, never over a file that appeared there
    // meanwhile: false, and `taken` set, then. False too when the close says the bytes were
    // not kept or the host refuses the path. On failure the temporary file is deleted and
    // `why` says why in the host's words.
    virtual bool finish(std::string& why, bool& taken, NewImageFlushes flushes) = 0;
    // Closes and deletes the temporary file: what is left of a creation that failed.
    virtual void discard() = 0;
};

// Every file of the host that a run opens or makes, by the path it was given: real files
// for the programs, files in memory for tests that drive whole runs.
class HostFiles {
  public:
    virtual ~HostFiles() = default;
    // An existing image, for reading and writing (the extractor's too); null when it cannot
    // be opened.
    virtual std::unique_ptr<SectorDevice> openImage(const std::string& path) = 0;
    // An existing image, for reading only, so that an image on read-only media can be read;
    // null when it cannot be opened, and `why` says why in the host's words.
    virtual std::unique_ptr<SectorDevice> openImageForReading(const std::string& path,
                                                              std::string& why) = 0;
    // An existing text to import; null when it cannot be opened.
    virtual std::unique_ptr<InputText> openInput(const std::string& path) = 0;
    // The same for reading only, and `why` says why it cannot be opened.
    virtual std::unique_ptr<InputText> openInputForReading(const std::string& path,
                                                           std::string& why) = 0;
    // The program's standard input, as a stream read from where it stands.
    virtual std::unique_ptr<InputText> openStandardInput() = 0;
    // Creates or truncates an extraction's output; a failure ends the run with the host's
    // error code.
    virtual std::unique_ptr<TextOutput> createOutput(const std::string& path) = 0;
    // For a tool that must not destroy what it did not make: a file for text, refused when
    // one exists at the path unless `replace`, and one that appears there meanwhile is not
    // replaced either where the host can tell; a new image, made only when no file is at the
    // path (`taken` set when one is, were it made a moment ago by another run), which takes
    // the path when finished (see NewFile). Null when refused or impossible, and `why` says
    // why in the host's words.
    virtual std::unique_ptr<StagedFile> createStagedFile(const std::string& path, bool replace,
                                                         std::string& why) = 0;
    virtual std::unique_ptr<NewFile> createNewImage(const std::string& path, std::string& why,
                                                    bool& taken) = 0;
    // The folder at `path` and those above it that are missing; false when one cannot be
    // made.
    virtual bool makeFolders(const std::string& path, std::string& why) = 0;
    // The paths a command-line argument that names files stands for: those matching its *
    // and ? where the host's shell leaves them to the program, or the argument alone (see
    // expandFilePattern).
    virtual std::vector<std::string> filesMatching(const std::string& argument) = 0;
};

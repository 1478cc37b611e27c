#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host_files.h"
#include "memory_device.h"

// The host's files of a whole run in memory: the image on a MemoryDisk (every image path
// names it), one input text (every input path), standard input, and what each output the
// run creates receives. The input can stand for a regular file or a stream (a pipe).
// Faults can be set: a missing image or input, a stream that ends in an error, an output
// medium that fills up, an image that cannot be created, whose n-th block fails, that cannot
// be finished or before whose finish another run's image appears, a staged file's n-th write
// or move that fails.
// Why a staged file's write or move failed, as the host says it.
inline constexpr const char* STAGED_WRITE_FAILS = "No space left on device";
inline constexpr const char* STAGED_MOVE_FAILS = "Permission denied";
// Why a new image could not be finished.
inline constexpr const char* NEW_IMAGE_FINISH_FAILS = "Input/output error";

class MemoryFiles final : public HostFiles {
  public:
    explicit MemoryFiles(MemoryDisk& disk, std::vector<std::uint8_t> input = {})
        : disk_(disk), input_(std::move(input)) {}

    std::unique_ptr<SectorDevice> openImage(const std::string& path) override;
    std::unique_ptr<SectorDevice> openImageForReading(const std::string& path,
                                                      std::string& why) override;
    std::unique_ptr<InputText> openInput(const std::string& path) override;
    std::unique_ptr<InputText> openInputForReading(const std::string& path,
                                                   std::string& why) override;
    std::unique_ptr<InputText> openStandardInput() override;
    std::unique_ptr<TextOutput> createOutput(const std::string& path) override;
    std::unique_ptr<StagedFile> createStagedFile(const std::string& path, bool replace,
                                                 std::string& why) override;
    std::unique_ptr<NewFile> createNewImage(const std::string& path, std::string& why,
                                            bool& taken) override;
    bool makeFolders(const std::string& path, std::string& why) override;
    std::vector<std::string> filesMatching(const std::string& argument) override;

    bool imageExists = true;  // false until a creation is finished
    bool inputExists = true;
    bool inputIsStream = false;               // the input comes as a pipe's bytes do
    std::vector<std::uint8_t> standardInput;  // a stream, whatever `inputIsStream` says
    bool streamFails = false;                 // a stream ends in an error, not at its end
    std::uint64_t streamBytesRead = 0;        // by every stream, the input's and standard input
    bool creationFails = false;
    std::size_t failingBlock = 0;  // the n-th block (from 1) a creation writes fails; 0: none
    bool finishFails = false;      // a creation written whole cannot take the path
    // Another run's image, which appears at the path while a creation is written.
    std::optional<std::vector<std::uint8_t>> imageAppearing;
    std::size_t outputRoom = std::numeric_limits<std::size_t>::max();  // then error 101
    // The files there are at the end, by path: outputs as written, and staged files under
    // their temporary names until moved onto their paths.
    std::map<std::string, std::string> outputs;
    // Staged files, counted over the run from 1: the n-th write stores half its bytes and
    // fails, with STAGED_WRITE_FAILS; the n-th move fails, with STAGED_MOVE_FAILS. 0: none.
    std::size_t failingStagedWrite = 0;
    std::size_t failingStagedMove = 0;
    std::size_t stagedWrites = 0;
    std::size_t stagedMoves = 0;
    std::vector<std::string> discarded;  // paths of creations given up, their images never seen
    std::vector<std::string> folders;    // made, in order
    // The paths a file argument stands for, as a Windows host expands its * and ?; any
    // argument not here stands for itself. Every argument asked about, in order.
    std::map<std::string, std::vector<std::string>> matches;
    std::vector<std::string> expanded;

  private:
    MemoryDisk& disk_;
    std::vector<std::uint8_t> input_;
};

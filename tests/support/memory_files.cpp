/*
 * Serves a run's file requests from containers in memory, so that a test can set faults beforehand
 * and look at the results afterwards. The objects handed out hold references into the MemoryFiles
 * and its MemoryDisk, which must therefore outlive them. New images and staged files work in two
 * phases: bytes gather apart from the final path, and only a successful finish moves them there. A
 * failure in finish, or destruction before it, gives the work up through discard. Fault counters
 * are raised before they are compared, so they count from 1 and a setting of 0 never matches.
 */
#include "memory_files.h"

#include <algorithm>
#include <utility>

#include "bytes_input.h"
#include "run_error.h"

namespace {

class MemoryOutput final : public TextOutput {
  public:
    // `kept` must start no longer than `room`, or the unsigned subtraction in write would wrap;
    // createOutput clears it first.
    MemoryOutput(std::string& kept, std::size_t room) : kept_(kept), room_(room) {}

    void write(std::string_view bytes) override {
        // Stores what still fits before failing: with room 10 and 8 bytes kept, a write of 5
        // stores 2 and throws.
        const std::size_t taken = std::min(room_ - kept_.size(), bytes.size());
        kept_.append(bytes.substr(0, taken));
        if (taken < bytes.size()) throw RunError{run_error_code::WRITE_FAILED, "writeFile"};
    }

  private:
    std::string& kept_;
    std::size_t room_;
};

// A new image kept apart, as under its temporary name, and put on the disk, the image's
// path, only when finished.
class MemoryNewImage final : public NewFile {
  public:
    MemoryNewImage(MemoryFiles& files, MemoryDisk& disk, std::string path)
        : files_(files), disk_(disk), path_(std::move(path)) {}
    ~MemoryNewImage() override { discard(); }

    bool writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        if (++blocks_ == files_.failingBlock) return false;
        // Grows to the end of the block, filling any gap with zeros: 256 bytes at offset 512 on an
        // empty image make it 768 long.
        if (bytes_.size() < offset + bytes.size()) bytes_.resize(offset + bytes.size());
        std::copy(bytes.begin(), bytes.end(), bytes_.begin() + long(offset));
        return true;
    }
    bool finish(std::string& why, bool& taken, NewImageFlushes) override {
        if (files_.imageAppearing) {
            // The exchange empties the setting, so the other image appears once; it is put in
            // place before the check below, which then refuses this creation and leaves the
            // other's bytes on the disk.
            disk_.bytes = *std::exchange(files_.imageAppearing, std::nullopt);
            files_.imageExists = true;
        }
        taken = files_.imageExists;
        if (taken || files_.finishFails) {
            why = taken ? "File exists" : NEW_IMAGE_FINISH_FAILS;
            discard();
            return false;
        }
        disk_.bytes = std::move(bytes_);
        files_.imageExists = true;
        // Keeps the destructor's discard from listing a placed image as given up.
        done_ = true;
        return true;
    }
    // Logs the path at most once, however often finish, a caller and the destructor get here.
    void discard() override {
        if (!done_) files_.discarded.push_back(path_);
        done_ = true;
    }

  private:
    MemoryFiles& files_;
    MemoryDisk& disk_;
    std::string path_;
    std::vector<std::uint8_t> bytes_;
    std::size_t blocks_ = 0;
    bool done_ = false;  // placed or deleted
};

// A staged file kept in `outputs` under a temporary name beside its path, a dot name as
// the host's, and moved onto the path when finished.
class MemoryStagedFile final : public StagedFile {
  public:
    MemoryStagedFile(MemoryFiles& files, const std::string& path, bool replace)
        : files_(files), path_(path), temporary_(temporaryName(path)), replace_(replace) {
        // Makes the entry at once, so a staged file that is never written still moves as an empty
        // one.
        files_.outputs[temporary_].clear();
    }
    ~MemoryStagedFile() override { discard(); }

    bool write(std::string_view bytes, std::string& why) override {
        if (++files_.stagedWrites != files_.failingStagedWrite) {
            files_.outputs[temporary_].append(bytes);
            return true;
        }
        // The half is stored and then erased with the temporary entry by failed, so neither name
        // keeps it.
        files_.outputs[temporary_].append(bytes.substr(0, bytes.size() / 2));
        return failed(STAGED_WRITE_FAILS, why);
    }

    bool finish(std::string& why) override {
        // The move is counted before the existence check, so one refused with "File exists" uses
        // up a number too.
        if (++files_.stagedMoves == files_.failingStagedMove) return failed(STAGED_MOVE_FAILS, why);
        if (!replace_ && files_.outputs.count(path_)) return failed("File exists", why);
        files_.outputs[path_] = std::move(files_.outputs[temporary_]);
        discard();
        return true;
    }

  private:
    static std::string temporaryName(const std::string& path) {
        // Without a slash find_last_of gives npos, and adding 1 wraps to 0. "out/a.txt" becomes
        // "out/.a.txt.tmp", and "a.txt" becomes ".a.txt.tmp".
        const std::size_t nameStart = path.find_last_of('/') + 1;  // 0 without a folder
        return path.substr(0, nameStart) + "." + path.substr(nameStart) + ".tmp";
    }
    bool failed(const char* reason, std::string& why) {
        why = reason;
        discard();
        return false;
    }
    void discard() {
        if (!done_) files_.outputs.erase(temporary_);
        done_ = true;
    }

    MemoryFiles& files_;
    std::string path_;
    std::string temporary_;
    bool replace_;
    bool done_ = false;  // moved or deleted
};

}  // namespace

std::unique_ptr<SectorDevice> MemoryFiles::openImage(const std::string&) {
    if (!imageExists) return nullptr;
    // Each opening gets its own device on the one disk, so bytes and logs carry over from one to
    // the next.
    return std::make_unique<MemoryDevice>(disk_);
}

std::unique_ptr<SectorDevice> MemoryFiles::openImageForReading(const std::string& path,
                                                               std::string& why) {
    if (!imageExists) why = "No such file or directory";
    return openImage(path);
}

std::unique_ptr<InputText> MemoryFiles::openInput(const std::string&) {
    if (!inputExists) return nullptr;
    if (inputIsStream) return std::make_unique<BytesStream>(input_, streamFails, streamBytesRead);
    return std::make_unique<BytesInput>(input_);
}

std::unique_ptr<InputText> MemoryFiles::openInputForReading(const std::string& path,
                                                            std::string& why) {
    if (!inputExists) why = "No such file or directory";
    return openInput(path);
}

std::unique_ptr<InputText> MemoryFiles::openStandardInput() {
    return std::make_unique<BytesStream>(standardInput, streamFails, streamBytesRead);
}

std::unique_ptr<TextOutput> MemoryFiles::createOutput(const std::string& path) {
    // A std::map keeps references to its elements valid while others are added or erased, so
    // several outputs can be open together, each with the full `outputRoom`.
    std::string& kept = outputs[path];
    kept.clear();
    return std::make_unique<MemoryOutput>(kept, outputRoom);
}

std::unique_ptr<StagedFile> MemoryFiles::createStagedFile(const std::string& path, bool replace,
                                                          std::string& why) {
    // Refuses before any temporary entry is made; finish checks again, since the path may be
    // filled in between.
    if (!replace && outputs.count(path)) {
        why = "File exists";
        return nullptr;
    }
    return std::make_unique<MemoryStagedFile>(*this, path, replace);
}

std::unique_ptr<NewFile> MemoryFiles::createNewImage(const std::string& path, std::string& why,
                                                     bool& taken) {
    taken = imageExists;
    // An existing image takes precedence over `creationFails`, and only it sets `taken`.
    if (imageExists || creationFails) {
        why = imageExists ? "File exists" : "Permission denied";
        return nullptr;
    }
    return std::make_unique<MemoryNewImage>(*this, disk_, path);
}

bool MemoryFiles::makeFolders(const std::string& path, std::string&) {
    folders.push_back(path);
    return true;
}

std::vector<std::string> MemoryFiles::filesMatching(const std::string& argument) {
    expanded.push_back(argument);
    const auto found = matches.find(argument);
    // An entry with an empty list gives no paths at all, unlike a missing entry, which gives the
    // argument back.
    return found == matches.end() ? std::vector<std::string>{argument} : found->second;
}

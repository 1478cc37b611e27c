#include "memory_files.h"

#include <algorithm>

#include "bytes_input.h"
#include "run_error.h"

namespace {

class MemoryOutput final : public TextOutput {
  public:
    MemoryOutput(std::string& kept, std::size_t room) : kept_(kept), room_(room) {}

    void write(std::string_view bytes) override {
        const std::size_t taken = std::min(room_ - kept_.size(), bytes.size());
        kept_.append(bytes.substr(0, taken));
        if (taken < bytes.size()) throw RunError{run_error_code::WRITE_FAILED, "writeFile"};
    }

  private:
    std::string& kept_;
    std::size_t room_;
};

class MemoryNewImage final : public NewFile {
  public:
    MemoryNewImage(MemoryFiles& files, MemoryDisk& disk, std::string path)
        : files_(files), disk_(disk), path_(std::move(path)) {}

    bool writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        if (++blocks_ == files_.failingBlock) return false;
        if (disk_.bytes.size() < offset + bytes.size()) disk_.bytes.resize(offset + bytes.size());
        std::copy(bytes.begin(), bytes.end(), disk_.bytes.begin() + long(offset));
        return true;
    }
    void discard() override {
        disk_.bytes.clear();
        files_.imageExists = false;
        files_.discarded.push_back(path_);
    }

  private:
    MemoryFiles& files_;
    MemoryDisk& disk_;
    std::string path_;
    std::size_t blocks_ = 0;
};

}  // namespace

std::unique_ptr<SectorDevice> MemoryFiles::openImage(const std::string&) {
    if (!imageExists) return nullptr;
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
    std::string& kept = outputs[path];
    kept.clear();
    return std::make_unique<MemoryOutput>(kept, outputRoom);
}

std::unique_ptr<NewFile> MemoryFiles::createImage(const std::string& path) {
    if (creationFails) return nullptr;
    disk_.bytes.clear();
    imageExists = true;
    return std::make_unique<MemoryNewImage>(*this, disk_, path);
}

std::unique_ptr<TextOutput> MemoryFiles::createTextFile(const std::string& path, bool replace,
                                                        std::string& why) {
    if (!replace && outputs.count(path)) {
        why = "File exists";
        return nullptr;
    }
    return createOutput(path);
}

std::unique_ptr<NewFile> MemoryFiles::createNewImage(const std::string& path, std::string& why) {
    if (imageExists) {
        why = "File exists";
        return nullptr;
    }
    return createImage(path);
}

bool MemoryFiles::makeFolders(const std::string& path, std::string&) {
    folders.push_back(path);
    return true;
}

#include "system_files.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "file_patterns.h"
#include "file_sector_device.h"
#include "host_file.h"
#include "run_error.h"
#include "standard_input.h"
#include "temporary_file.h"

namespace {

// A text opened by its path: a regular file or a stream, as the file system says. It is
// asked once, when first wanted, so that a regular file costs no more queries than its
// length alone did. A stream opened for writing too is read only once it is opened for
// reading alone (see HostFile::stopWriting), which `writablePath` allows.
class FileInputText final : public InputText {
  public:
    explicit FileInputText(HostFile file, std::optional<std::string> writablePath = {})
        : file_(std::move(file)), writablePath_(std::move(writablePath)) {}

    bool isStream() const override { return shape().stream; }
    std::uint64_t length() const override { return shape().length; }
    std::size_t readAt(std::uint64_t offset, std::uint8_t* into, std::size_t size) override {
        return file_.readAt(offset, into, size);
    }
    std::size_t readNext(std::uint8_t* into, std::size_t size, bool& failed) override {
        if (writablePath_) file_.stopWriting(*std::exchange(writablePath_, std::nullopt));
        return file_.readNext(into, size, failed);
    }

  private:
    const HostFile::Shape& shape() const {
        if (!shape_) shape_ = file_.shape();
        return *shape_;
    }

    HostFile file_;
    std::optional<std::string> writablePath_;
    mutable std::optional<HostFile::Shape> shape_;
};

// Standard input, a stream whatever it is connected to: even a regular file redirected to
// it is read from where it stands, as a pipeline expects.
class StandardInputText final : public InputText {
  public:
    bool isStream() const override { return true; }
    std::uint64_t length() const override { return 0; }
    std::size_t readAt(std::uint64_t, std::uint8_t*, std::size_t) override { return 0; }
    std::size_t readNext(std::uint8_t* into, std::size_t size, bool& failed) override {
        return readStandardInput(into, size, failed);
    }
};

class FileTextOutput final : public TextOutput {
  public:
    explicit FileTextOutput(HostFile file) : file_(std::move(file)) {}

    void write(std::string_view bytes) override {
        const std::size_t written = file_.writeAt(position_, bytes.data(), bytes.size());
        position_ += written;
        if (written != bytes.size()) throw RunError{run_error_code::WRITE_FAILED, "writeFile"};
    }

  private:
    HostFile file_;
    std::uint64_t position_ = 0;
};

// A new image written under a temporary name and moved onto its path when finished, never
// over a file there.
class NewHostFile final : public NewFile {
  public:
    explicit NewHostFile(std::unique_ptr<TemporaryFile> temporary)
        : temporary_(std::move(temporary)) {}

    bool writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        return temporary_->file().writeAt(offset, bytes.data(), bytes.size()) == bytes.size();
    }
    // The blank volume reaches the medium before it takes its path, and its name after, so
    // that a power cut never leaves a path naming a half-made image.
    bool finish(std::string& why, bool& taken, NewImageFlushes flushes) override {
        int error = 0;
        taken = false;
        const bool flushed = flushes == NewImageFlushes::on;
        if (flushed && temporary_->file().sync(error) == BarrierOutcome::failed) {
            temporary_->discard();
            why = hostErrorText(error);
            return false;
        }
        if (temporary_->place(false, error)) {
            if (flushed) syncFolderOf(temporary_->path());
            return true;
        }
        taken = isPathTaken(error);
        why = hostErrorText(error);
        return false;
    }
    void discard() override { temporary_->discard(); }

  private:
    std::unique_ptr<TemporaryFile> temporary_;
};

// A file written under a temporary name and moved onto its path when finished.
class StagedHostFile final : public StagedFile {
  public:
    StagedHostFile(std::unique_ptr<TemporaryFile> temporary, bool replace)
        : temporary_(std::move(temporary)), replace_(replace) {}

    bool write(std::string_view bytes, std::string& why) override {
        int error = 0;
        const std::size_t written =
            temporary_->file().writeAt(position_, bytes.data(), bytes.size(), error);
        position_ += written;
        if (written == bytes.size()) return true;
        temporary_->discard();
        why = hostErrorText(error);
        return false;
    }

    bool finish(std::string& why) override {
        int error = 0;
        if (temporary_->place(replace_, error)) return true;
        why = hostErrorText(error);
        return false;
    }

  private:
    std::unique_ptr<TemporaryFile> temporary_;
    bool replace_;
    std::uint64_t position_ = 0;
};

// A file opened or made by `open`, or a closed one and `why` says why in the host's words.
template <typename Open>
HostFile fileOrWhy(Open open, std::string& why) {
    int error = 0;
    HostFile file = open(error);
    if (!file.isOpen()) why = hostErrorText(error);
    return file;
}

// A new temporary file beside `path`; null when none can be made, and `why` says why.
std::unique_ptr<TemporaryFile> temporaryBeside(const std::string& path, std::string& why) {
    int error = 0;
    auto temporary = std::make_unique<TemporaryFile>(path, error);
    if (temporary->isOpen()) return temporary;
    why = hostErrorText(error);
    return nullptr;
}

}  // namespace

std::unique_ptr<SectorDevice> SystemFiles::openImage(const std::string& path) {
    int error = 0;
    HostFile file = HostFile::openExisting(path, error);
    if (!file.isOpen()) return nullptr;
    return std::make_unique<FileSectorDevice>(std::move(file));
}

std::unique_ptr<SectorDevice> SystemFiles::openImageForReading(const std::string& path,
                                                               std::string& why) {
    HostFile file = fileOrWhy([&](int& e) { return HostFile::openForReading(path, e); }, why);
    if (!file.isOpen()) return nullptr;
    return std::make_unique<FileSectorDevice>(std::move(file));
}

std::unique_ptr<InputText> SystemFiles::openInput(const std::string& path) {
    // Opened for reading and writing like every file of the system, though only read.
    int error = 0;
    HostFile file = HostFile::openExisting(path, error);
    if (!file.isOpen()) return nullptr;
    return std::make_unique<FileInputText>(std::move(file), path);
}

std::unique_ptr<InputText> SystemFiles::openInputForReading(const std::string& path,
                                                            std::string& why) {
    HostFile file = fileOrWhy([&](int& e) { return HostFile::openForReading(path, e); }, why);
    if (!file.isOpen()) return nullptr;
    return std::make_unique<FileInputText>(std::move(file));
}

std::unique_ptr<InputText> SystemFiles::openStandardInput() {
    return std::make_unique<StandardInputText>();
}

std::unique_ptr<TextOutput> SystemFiles::createOutput(const std::string& path) {
    int error = 0;
    HostFile file = HostFile::create(path, error);
    if (!file.isOpen()) throw RunError{hostOpenErrorCode(error, path), "createFile"};
    return std::make_unique<FileTextOutput>(std::move(file));
}

std::unique_ptr<StagedFile> SystemFiles::createStagedFile(const std::string& path, bool replace,
                                                          std::string& why) {
    if (!replace && pathExists(path)) {
        why = hostErrorText(pathTakenError());
        return nullptr;
    }
    auto temporary = temporaryBeside(path, why);
    if (!temporary) return nullptr;
    return std::make_unique<StagedHostFile>(std::move(temporary), replace);
}

// No other run opens the temporary file, so the image is not held while it is made; a run
// that opens the path finds it whole or not at all.
std::unique_ptr<NewFile> SystemFiles::createNewImage(const std::string& path, std::string& why,
                                                     bool& taken) {
    taken = pathExists(path);
    if (taken) {
        why = hostErrorText(pathTakenError());
        return nullptr;
    }
    auto temporary = temporaryBeside(path, why);
    if (!temporary) return nullptr;
    return std::make_unique<NewHostFile>(std::move(temporary));
}

bool SystemFiles::makeFolders(const std::string& path, std::string& why) {
    std::error_code error;
    std::filesystem::create_directories(
        std::filesystem::path(std::u8string(path.begin(), path.end())), error);
    if (error) why = error.message();
    return !error;
}

std::vector<std::string> SystemFiles::filesMatching(const std::string& argument) {
    return expandFilePattern(argument);
}

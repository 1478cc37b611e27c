/*
 * Connects an extraction to real files. openImage passes on the device that openImageFile gives;
 * createOutput wraps a created HostFile in a HostTextOutput, which owns it and appends each write
 * at a position it keeps itself.
 */
#include "extractor_files.h"

#include "file_sector_device.h"
#include "host_file.h"
#include "run_error.h"

namespace {

class HostTextOutput final : public TextOutput {
  public:
    explicit HostTextOutput(HostFile file) : file_(std::move(file)) {}

    void write(std::string_view bytes) override {
        const std::size_t written = file_.writeAt(position_, bytes.data(), bytes.size());
        // Moved on before the throw, so that a later write would go on after the bytes that did
        // get written.
        position_ += written;
        if (written != bytes.size()) throw RunError{run_error_code::WRITE_FAILED, "writeFile"};
    }

  private:
    HostFile file_;
    std::uint64_t position_ = 0;
};

}  // namespace

std::unique_ptr<SectorDevice> HostExtractorFiles::openImage(const std::string& path) {
    return openImageFile(path);
}

std::unique_ptr<TextOutput> HostExtractorFiles::createOutput(const std::string& path) {
    int error = 0;
    HostFile file = HostFile::create(path, error);
    if (!file.isOpen()) throw RunError{hostOpenErrorCode(error, path), "createFile"};
    return std::make_unique<HostTextOutput>(std::move(file));
}

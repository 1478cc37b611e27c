/*
 * Backs the importer's two kinds of host file with real ones: an image goes straight to
 * openImageFile, while a text is opened here and wrapped as an InputText that forwards its length
 * and positioned reads to the HostFile it owns.
 */
#include "importer_files.h"

#include "file_sector_device.h"
#include "host_file.h"

namespace {

class HostInputText final : public InputText {
  public:
    explicit HostInputText(HostFile file) : file_(std::move(file)) {}

    std::uint64_t length() const override { return file_.length(); }
    std::size_t readAt(std::uint64_t offset, std::uint8_t* into, std::size_t size) override {
        return file_.readAt(offset, into, size);
    }

  private:
    HostFile file_;
};

}  // namespace

std::unique_ptr<SectorDevice> HostImporterFiles::openImage(const std::string& path) {
    return openImageFile(path);
}

std::unique_ptr<InputText> HostImporterFiles::openInput(const std::string& path) {
    // Opened for reading and writing like every file of the system, though only read.
    int error = 0;
    HostFile file = HostFile::openExisting(path, error);
    // A failed open is told by null alone; the error number goes no further.
    if (!file.isOpen()) return nullptr;
    return std::make_unique<HostInputText>(std::move(file));
}

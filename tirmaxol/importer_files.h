#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "sector_device.h"

// The PC text being imported.
class InputText {
  public:
    virtual ~InputText() = default;
    virtual std::uint64_t length() const = 0;
    // The bytes delivered, fewer than asked at the end of the file or on an error.
    virtual std::size_t readAt(std::uint64_t offset, std::uint8_t* into, std::size_t size) = 0;
};

// The files of the host that an import opens: real ones for the program, fakes for tests
// that drive a whole run.
class ImporterFiles {
  public:
    virtual ~ImporterFiles() = default;
    // Null when the file cannot be opened.
    virtual std::unique_ptr<SectorDevice> openImage(const std::string& path) = 0;
    virtual std::unique_ptr<InputText> openInput(const std::string& path) = 0;
};

class HostImporterFiles final : public ImporterFiles {
  public:
    std::unique_ptr<SectorDevice> openImage(const std::string& path) override;
    std::unique_ptr<InputText> openInput(const std::string& path) override;
};

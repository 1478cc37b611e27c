#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sector_device.h"

// The PC file an extraction writes, in the order its bytes come.
class TextOutput {
  public:
    virtual ~TextOutput() = default;
    // Ends the run with the run-time error 101 when the bytes cannot all be written.
    virtual void write(std::string_view bytes) = 0;
};

// The files of the host that an extraction opens: real ones for the program, fakes for
// tests that drive a whole run.
class ExtractorFiles {
  public:
    virtual ~ExtractorFiles() = default;
    // Null when the image cannot be opened.
    virtual std::unique_ptr<SectorDevice> openImage(const std::string& path) = 0;
    // Creates or truncates the output; a failure ends the run with the host's error code.
    virtual std::unique_ptr<TextOutput> createOutput(const std::string& path) = 0;
};

class HostExtractorFiles final : public ExtractorFiles {
  public:
    std::unique_ptr<SectorDevice> openImage(const std::string& path) override;
    std::unique_ptr<TextOutput> createOutput(const std::string& path) override;
};

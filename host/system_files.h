/*
 * Opens and creates host files and hands each to the caller as an owned object behind an abstract
 * interface. A failed open or creation gives null, except that createOutput throws.
 */
#pragma once

#include "host_files.h"

// The files of the system the program runs on.
class SystemFiles final : public HostFiles {
  public:
    std::unique_ptr<SectorDevice> openImage(const std::string& path) override;
    std::unique_ptr<SectorDevice> openImageForReading(const std::string& path,
                                                      std::string& why) override;
    std::unique_ptr<InputText> openInput(const std::string& path) override;
    std::unique_ptr<InputText> openInputForReading(const std::string& path,
                                                   std::string& why) override;
    std::unique_ptr<InputText> openStandardInput() override;
    std::unique_ptr<TextOutput> createOutput(const std::string& path) override;
    // With `replace` false a taken path is refused here and again at the finishing move, since a
    // file may appear in between.
    std::unique_ptr<StagedFile> createStagedFile(const std::string& path, bool replace,
                                                 std::string& why) override;
    // `taken` tells a path already in use from other failures.
    std::unique_ptr<NewFile> createNewImage(const std::string& path, std::string& why,
                                            bool& taken) override;
    bool makeFolders(const std::string& path, std::string& why) override;
    std::vector<std::string> filesMatching(const std::string& argument) override;
};

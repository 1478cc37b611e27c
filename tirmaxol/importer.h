#pragma once

#include <memory>
#include <string>
#include <vector>

#include "disk_image.h"
#include "vtoc.h"

class Console;
class HostFiles;
class InputText;

// One run of Tirmaxol, from the banner to the summary. The arguments are those of the
// command line after the program's name.
class Importer {
  public:
    Importer(Console& console, HostFiles& files, std::vector<std::string> arguments);
    ~Importer();

    // The exit status of a run that ends by itself; a run-time error is thrown.
    int run();

  private:
    bool openImageOrCreate(const std::string& imagePath);
    void refuseForSpace(unsigned freeSectors);

    Console& console_;
    HostFiles& files_;
    std::vector<std::string> arguments_;
    std::unique_ptr<InputText> input_;
    DiskImage image_;
    Vtoc vtoc_;
};

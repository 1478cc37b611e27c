#pragma once

#include <optional>
#include <string>
#include <vector>

#include "disk_image.h"

class Console;
class HostFiles;
struct ImportResult;

// One run of Tirmaxol, from the banner to the summary. The arguments are those of the
// command line after the program's name.
class Importer {
  public:
    Importer(Console& console, HostFiles& files, std::vector<std::string> arguments);

    // The exit status of a run that ends by itself; a run-time error is thrown.
    int run();

  private:
    std::optional<DiskImage> openImageOrCreate(const std::string& imagePath);
    void refuseForSpace(unsigned freeSectors);
    void reportImport(const ImportResult& result, const std::string& inputPath);

    Console& console_;
    HostFiles& files_;
    std::vector<std::string> arguments_;
};

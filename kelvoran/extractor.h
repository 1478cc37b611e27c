#pragma once

#include <string>
#include <vector>

class Console;
class HostFiles;

// One run of Kelvoran, from the banner to the end of the extraction. The arguments are
// those of the command line after the program's name.
class Extractor {
  public:
    Extractor(Console& console, HostFiles& files, std::vector<std::string> arguments);

    // The exit status of a run that ends by itself; a run-time error is thrown.
    int run();

  private:
    Console& console_;
    HostFiles& files_;
    std::vector<std::string> arguments_;
};

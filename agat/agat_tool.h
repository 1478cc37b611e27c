#pragma once

#include <string>
#include <vector>

#include "host_encoding.h"

class HostFiles;
class Streams;

// One run of agat: the subcommand and its arguments as given after the program's name.
// Everything the run needs of the outside comes through `files` and `streams`, so whole
// runs can be driven in-process.
class AgatTool {
  public:
    AgatTool(HostFiles& files, Streams& streams, HostEncoding terminal,
             std::vector<std::string> arguments);

    int run();

  private:
    HostFiles& files_;
    Streams& streams_;
    HostEncoding terminal_;
    std::vector<std::string> arguments_;
};

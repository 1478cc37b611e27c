#pragma once

#include <string>
#include <vector>

#include "host_encoding.h"

class HostFiles;
class Streams;

// Exit statuses in the manner of Unix tools.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_REFUSED = 1;  // something asked for was not found, refused or damaged
constexpr int EXIT_USAGE = 2;

// One run of agat: the subcommand and its arguments as given after the program's name.
// Everything the run needs of the outside comes through `files` and `streams`, so whole
// runs can be driven in-process.
class AgatTool {
  public:
    AgatTool(HostFiles& files, Streams& streams, HostEncoding terminal,
             std::vector<std::string> arguments);

    int run();

  private:
    int list(const std::vector<std::string>& arguments);
    int cat(const std::vector<std::string>& arguments);
    int usageError(const std::string& problem, const char* subcommand);
    void diagnose(const std::string& image, const std::string& message);

    HostFiles& files_;
    Streams& streams_;
    HostEncoding terminal_;
    std::vector<std::string> arguments_;
};

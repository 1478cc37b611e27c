#pragma once

#include <string>
#include <vector>

#include "host_encoding.h"

class ConsoleWindow;
class HostFiles;
class Streams;
struct ToolContext;

// One run of agat: the subcommand and its arguments as given after the program's name.
// Everything the run needs of the outside comes through `files` and `streams`, so whole
// runs can be driven in-process. A run ends with all of its output written: one whose
// standard output or standard error lost words never gives the status of success.
class AgatTool {
  public:
    AgatTool(HostFiles& files, Streams& streams, HostEncoding terminal,
             std::vector<std::string> arguments);

    int run();
    // The run as the platform starts it, shown in `window`: one that would close with the
    // program is held, after all the output, until a key is pressed.
    int run(ConsoleWindow& window);

  private:
    int runSubcommand(ToolContext& tool);

    HostFiles& files_;
    Streams& streams_;
    HostEncoding terminal_;
    std::vector<std::string> arguments_;
};

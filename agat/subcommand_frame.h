#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "subcommand_line.h"
#include "subcommand_options.h"

class VolumeChange;
struct StoredFile;
struct ToolContext;

// What a subcommand's command line holds besides its options: how many operands, the usage
// error when there are fewer or more, and whether the names that --entry chooses among are
// the operands after the image.
struct SubcommandOperands {
    std::size_t fewest;
    std::optional<std::size_t> most;  // nothing: no bound
    const char* wrongCount;           // "rm needs an image and a name"
    bool namesAfterImage = false;
};

// A subcommand as its frame sees it: its options (and so its name), which operands are PC
// files, its help, its operands.
struct Subcommand {
    const SubcommandOptions& options;
    FileOperands files;
    const char* help;
    SubcommandOperands operands;
};

// The subcommand's command line parsed, its operands counted and --entry's place checked,
// once for every subcommand; nothing when the help or a usage error was written instead,
// `status` then the exit status.
std::optional<CommandLine> subcommandLine(ToolContext& tool,
                                          const std::vector<std::string>& arguments,
                                          const Subcommand& subcommand, int& status);

// The subcommand run: its command line as subcommandLine gives it handed to `operation`, which
// gives the exit status; the help or the usage error otherwise, and its status.
int runSubcommand(ToolContext& tool, const std::vector<std::string>& arguments,
                  const Subcommand& subcommand,
                  const std::function<int(const CommandLine& line)>& operation);

// The files the names after the image stand for, on the volume --part names, handed with
// the volume's one change to `change`, which gives the exit status. A name found nowhere
// changes nothing: its problem is said and the status is 1.
int changeChosenFiles(
    ToolContext& tool, const CommandLine& line, const Subcommand& subcommand,
    const std::function<int(VolumeChange& change, const std::vector<StoredFile>& files)>& change);

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "host_encoding.h"
#include "read_volume.h"
#include "text_decoding.h"

class HostFiles;
class ProgressBar;
class Streams;
struct RunError;

// Exit statuses in the manner of Unix tools.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_REFUSED = 1;  // something asked for was not found, refused or damaged
constexpr int EXIT_USAGE = 2;

// What every subcommand works with: the host's files, the two output streams and the
// terminal's encoding, with the ways a subcommand reports.
struct ToolContext {
    HostFiles& files;
    Streams& streams;
    HostEncoding terminal;

    // "agat: SUBJECT: message" on standard error.
    void diagnose(const std::string& subject, const std::string& message);
    // A usage error and where to look; gives the status.
    int usageError(const std::string& problem, const char* subcommand);
};

// A subcommand's command line, when it asks for no help and is well formed (its --part 1
// or 2, its --encoding utf-8 or cp866). Otherwise nothing: the help or the usage error has
// been written and `status` is the exit status.
std::optional<CommandLine> parseSubcommand(ToolContext& tool,
                                           const std::vector<std::string>& arguments,
                                           const OptionRules& rules, const char* help,
                                           const char* subcommand, int& status);
// The --part of a parsed command line: 1 when none was given.
unsigned partOf(const CommandLine& line);
// The --encoding of a parsed command line: UTF-8 when none was given.
TextEncoding encodingOf(const CommandLine& line);

// Opens the volume of each image for reading and hands it to `visit`, which gives whether
// all went well with it. An image that cannot be opened or turns out damaged is reported,
// and the others are still visited; `progress`, when given, shows the images done. Gives the
// exit status.
int forEachVolume(ToolContext& tool, const std::vector<std::string>& images, unsigned part,
                  const std::function<bool(const std::string& image, ImageVolume& volume)>& visit,
                  ProgressBar* progress = nullptr);
// A fault met while reading an image, in words.
std::string damageText(const RunError& error);

// The subcommands.
int listImages(ToolContext& tool, const std::vector<std::string>& arguments);
int catText(ToolContext& tool, const std::vector<std::string>& arguments);
int getTexts(ToolContext& tool, const std::vector<std::string>& arguments);
int putTexts(ToolContext& tool, const std::vector<std::string>& arguments);
int newImage(ToolContext& tool, const std::vector<std::string>& arguments);
int checkImages(ToolContext& tool, const std::vector<std::string>& arguments);
int removeFiles(ToolContext& tool, const std::vector<std::string>& arguments);

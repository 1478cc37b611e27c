#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host_encoding.h"

class HostFiles;
class Streams;
struct CommandLine;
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

// Whether --help or -h stands among the arguments (before a "--").
bool asksForHelp(const std::vector<std::string>& arguments);
// The --part asked for: 1 when none; nothing when it is not 1 or 2.
std::optional<unsigned> partOf(const CommandLine& line);
// A fault met while reading an image, in words.
std::string damageText(const RunError& error);

// The subcommands.
int listImages(ToolContext& tool, const std::vector<std::string>& arguments);
int catText(ToolContext& tool, const std::vector<std::string>& arguments);
int getTexts(ToolContext& tool, const std::vector<std::string>& arguments);
int newImage(ToolContext& tool, const std::vector<std::string>& arguments);
int checkImages(ToolContext& tool, const std::vector<std::string>& arguments);

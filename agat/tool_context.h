#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "command_line.h"
#include "file_lookup.h"
#include "host_encoding.h"
#include "text_decoding.h"
#include "volume.h"

class HostFiles;
class ProgressBar;
class Streams;
struct RunError;

// Exit statuses in the manner of Unix tools.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_REFUSED = 1;  // something asked for was not found, refused or damaged
constexpr int EXIT_USAGE = 2;

// How long a run waits for another program to let go of an image, unless --wait says.
constexpr std::uint64_t DEFAULT_WAIT_MILLISECONDS = 30000;

// What every subcommand works with: the host's files, the two output streams and the
// terminal's encoding, with the ways a subcommand reports.
struct ToolContext {
    HostFiles& files;
    Streams& streams;
    HostEncoding terminal;
    std::uint64_t waitMilliseconds = DEFAULT_WAIT_MILLISECONDS;
    bool saidNoHolds = false;  // that the file system gives no holds, said once a run

    // Holds the image as a reader (shared) or a writer (exclusively), waiting for another
    // program as long as --wait says. False, "held by another program" reported, when the
    // wait passed; a file system without holds is said once and worked on without one.
    bool hold(DiskImage& image, const std::string& path, HoldKind kind);

    // "agat: SUBJECT: message" on standard error.
    void diagnose(const std::string& subject, const std::string& message);
    // A usage error and where to look; gives the status.
    int usageError(const std::string& problem, const char* subcommand);
};

// Which operands of a subcommand name files of the host; the others are names of the
// catalog, whose * and ? are agat's own patterns. Values of options are never file operands.
enum class FileOperands {
    all,            // images and PC files
    image,          // the image alone; names of the catalog follow it
    imagesWithAll,  // all with --all (images), otherwise the image alone
};

// A subcommand's command line, when it asks for no help and is well formed (its --part 1
// or 2, its --encoding utf-8 or cp866), with its file operands in place of what they stand
// for where the host's shell leaves * and ? to the program (Windows; see
// HostFiles::filesMatching), those after "--" too. Otherwise nothing: the help or the usage
// error has been written and `status` is the exit status.
std::optional<CommandLine> parseSubcommand(ToolContext& tool,
                                           const std::vector<std::string>& arguments,
                                           const OptionRules& rules, FileOperands files,
                                           const char* help, const char* subcommand, int& status);
// The --part of a parsed command line: 1 when none was given.
unsigned partOf(const CommandLine& line);
// The --encoding of a parsed command line: UTF-8 when none was given.
TextEncoding encodingOf(const CommandLine& line);
// Which entries the names of a parsed command line look at: texts, or with --raw or for a
// command that works on every type (`anyType`) every entry; --type and --exact as given.
NameQuery queryOf(const CommandLine& line, bool anyType);

// The volume of an image a command is at, as its messages name it: "IMAGE", or
// "IMAGE part 2" when the image holds two volumes and the command goes over both.
struct VolumeAt {
    const std::string& image;
    unsigned part;
    bool oneOfTwo;
    std::string shortness;  // what is wrong with a volume read though short; empty if whole
    std::string subject() const;
};

// Opens each volume of each image for reading and hands it to `visit`, which gives whether
// all went well with it: the volume --part names, or without it the first, or with
// `everyVolume` each one the image holds. An image that cannot be opened or turns out
// damaged is reported, and the others are still visited; `progress`, when given, shows the
// images done; with `readShort` a volume cut short is visited as far as it goes. Gives the
// exit status.
int forEachVolume(ToolContext& tool, const std::vector<std::string>& images,
                  const CommandLine& line, bool everyVolume,
                  const std::function<bool(const VolumeAt& at, Volume& volume)>& visit,
                  ProgressBar* progress = nullptr, bool readShort = false);
// Volume `part` of the image at `path` for reading and writing, held exclusively until it is
// closed; nothing, the reason reported, when it cannot be had.
std::optional<Volume> openVolumeForWriting(ToolContext& tool, const std::string& path,
                                           unsigned part);
// A fault met while reading or writing an image, in words.
std::string damageText(const RunError& error);
// Reports what kept names from being found; false when there was anything.
bool reportProblems(ToolContext& tool, const std::string& subject, const Lookup& lookup);
// The files the names (as typed) stand for, name after name; what kept any from being found
// is reported against `subject`, and `allFound` is then cleared.
std::vector<StoredFile> findNamed(ToolContext& tool, Volume& volume,
                                  std::span<const std::string> names, const NameQuery& query,
                                  const std::string& subject, bool& allFound);

// The subcommands.
int listImages(ToolContext& tool, const std::vector<std::string>& arguments);
int catText(ToolContext& tool, const std::vector<std::string>& arguments);
int getTexts(ToolContext& tool, const std::vector<std::string>& arguments);
int putTexts(ToolContext& tool, const std::vector<std::string>& arguments);
int newImage(ToolContext& tool, const std::vector<std::string>& arguments);
int checkImages(ToolContext& tool, const std::vector<std::string>& arguments);
int removeFiles(ToolContext& tool, const std::vector<std::string>& arguments);
int renameFile(ToolContext& tool, const std::vector<std::string>& arguments);
int lockFiles(ToolContext& tool, const std::vector<std::string>& arguments);
int unlockFiles(ToolContext& tool, const std::vector<std::string>& arguments);

#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "disk_image.h"
#include "host_encoding.h"
#include "subcommand_line.h"
#include "volume_access.h"

class HostFiles;
class Streams;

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
    bool barriers = true;      // off with --no-sync
    bool saidNoFlush = false;  // that the medium gives no flush, said once a run
    std::set<std::string> saidNoImageSize = {};  // images whose length is none an image has

    // Holds the image as a reader (shared) or a writer (exclusively), waiting for another
    // program as long as --wait says, and saying so once the wait is longer than a second. False,
    // "held by another program" reported, when the wait passed; a file system without holds is said
    // once and worked on without one.
    bool hold(DiskImage& image, const std::string& path, HoldKind kind);

    // Closes a volume that was written: its last barrier and a checked close; a medium that
    // gave no flush is said once a run.
    void finishWriting(Volume& volume, const std::string& path);

    // That the image at `path`, of `bytes`, holds neither one volume nor two, and so is
    // probably no Agat image; said once an image and run, and the run goes on.
    void warnOfLength(const std::string& path, std::uint64_t bytes);

    // "agat: SUBJECT: message" on standard error.
    void diagnose(const std::string& subject, const std::string& message);
    // A usage error and where to look; gives the status.
    int usageError(const std::string& problem, const char* subcommand);
};

// The subcommands.
int listImages(ToolContext& tool, const std::vector<std::string>& arguments);
int catText(ToolContext& tool, const std::vector<std::string>& arguments);
int getTexts(ToolContext& tool, const std::vector<std::string>& arguments);
int putTexts(ToolContext& tool, const std::vector<std::string>& arguments);
int newImage(ToolContext& tool, const std::vector<std::string>& arguments);
int checkImages(ToolContext& tool, const std::vector<std::string>& arguments);
int repairImage(ToolContext& tool, const std::vector<std::string>& arguments);
int removeFiles(ToolContext& tool, const std::vector<std::string>& arguments);
int copyFiles(ToolContext& tool, const std::vector<std::string>& arguments);
int renameFile(ToolContext& tool, const std::vector<std::string>& arguments);
int lockFiles(ToolContext& tool, const std::vector<std::string>& arguments);
int unlockFiles(ToolContext& tool, const std::vector<std::string>& arguments);

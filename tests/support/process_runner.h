#pragma once

#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Runs a program as a user runs it from a script: piped standard input, standard output
// captured byte for byte.
struct ProcessResult {
    std::string output;
    std::string error;    // standard error
    int exitStatus = -1;  // -1 when a signal ended it
    int signal = 0;
};

struct ProcessOptions {
    std::string workingDirectory;  // empty: the test's own
    int runAsUser = -1;            // a uid to drop to before exec, for permission tests
    // Bytes, a medium that fills up: the limit a shell's ulimit -f sets, with SIGXFSZ at its
    // default as there, so that a program that does not ignore it is ended by it.
    long fileSizeLimit = -1;
    // Where standard output goes instead of the pipe (a file or a device such as /dev/full),
    // opened for writing and truncated; ProcessResult.output then stays empty.
    std::string standardOutputPath;
};

inline ProcessOptions inFolder(std::string folder) {
    ProcessOptions options;
    options.workingDirectory = std::move(folder);
    return options;
}

inline ProcessOptions asUser(int uid) {
    ProcessOptions options;
    options.runAsUser = uid;
    return options;
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         std::string_view input, const ProcessOptions& options = {});

// The same without copying the program first.
ProcessResult runProcessDirectly(const std::string& program,
                                 const std::vector<std::string>& arguments, std::string_view input,
                                 const ProcessOptions& options);

// The uid of an unprivileged account, for tests that need permissions to bite under root.
int unprivilegedUid();

// Where the tests that trace or kill a program find strace.
inline constexpr const char* STRACE = "/usr/bin/strace";

// How hard the tests that start programs together press: the rounds a test repeats, out of
// `posixRounds`, and the runs it starts together in a round, out of `posixRuns`, each at least
// one. Fewer where starting a process is slow, so that such a test still ends in good time.
unsigned concurrencyRounds(unsigned posixRounds);
unsigned concurrentRuns(unsigned posixRuns);

// What this platform's runner cannot do, as the reason to skip a test that needs it; null
// where it can.
const char* whyNoOtherUser();      // run as an unprivileged account
const char* whyNoFileSizeLimit();  // a medium that fills up at a given size
const char* whyNoStrace();         // kill the program at its n-th write with strace
// Send standard output to /dev/full, the device on which every write fails for want of room.
const char* whyNoFullDevice();
const char* whyNoFifo();         // a FIFO in the file system (mkfifo), see FifoWriter
const char* whyNoDeviceFiles();  // standard input and an endless input as /dev/stdin, /dev/zero

// Whether the programs under test are Windows programs: no shell expands the * and ? of their
// command lines, and Windows' rules for names bind the files they make.
bool programsRunOnWindows();

// A FIFO made at `path`, into which a thread of its own writes `bytes` once a reader has
// opened it, and then closes it: a program's input that comes as a pipe's does. The bytes
// are at most a pipe's buffer (64 KiB), so that the writer never waits for a reader that
// has gone. The destructor waits for the writer, releasing it first should no reader have
// come, so that a test whose program never opens the FIFO still ends.
class FifoWriter {
  public:
    FifoWriter(std::string path, std::string bytes);
    ~FifoWriter();
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;

  private:
    std::string path_;
    std::thread writer_;
};

// The dialogue as a program writes it to a pipe and reads it from one, from UTF-8 text:
// UTF-8 itself on POSIX, code page 866 bytes on Windows, the console's own byte convention.
std::string piped(std::string_view utf8Text);

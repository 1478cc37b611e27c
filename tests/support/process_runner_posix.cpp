/*
 * Runs a program through fork and exec with three pipes as its standard streams, and gives the
 * POSIX answers to what a test may ask of its platform. runProcess chooses which file to run,
 * runProcessDirectly makes the pipes and the child, execChild applies the options inside the
 * child, and pump moves the bytes in the parent until both output pipes have ended, after which
 * the child is reaped. FifoWriter stands apart from this path and feeds a named FIFO from its own
 * thread.
 */
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "process_runner.h"

namespace {

// The argument vector is made before the fork: a child of a process with threads (the
// tests that start programs together) may call nothing that allocates before exec.
std::vector<char*> argumentVector(const std::string& program,
                                  const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // The vector borrows the strings' memory, so program and arguments must live until exec. The
    // cast is only for execv's signature, which does not write to them.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Runs only in the child. It leaves through _exit, so that the exit handlers and stdio buffers
// copied from the parent by fork do not run or flush a second time. A step that fails gives status
// 127, the one a shell uses for a command it cannot find.
[[noreturn]] void execChild(const std::string& program, std::vector<char*>& argv,
                            const ProcessOptions& options) {
    // Opened before chdir and before the user changes: a relative path is taken from the test's
    // own folder, and the file is opened with the test's own rights.
    if (!options.standardOutputPath.empty()) {
        const int output =
            open(options.standardOutputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (output < 0 || dup2(output, STDOUT_FILENO) < 0) _exit(127);
        close(output);
    }
    if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0)
        _exit(127);
    if (options.fileSizeLimit >= 0) {
        // The hard limit goes down with the soft one, so that an unprivileged program cannot raise
        // it again.
        const rlimit limit{rlim_t(options.fileSizeLimit), rlim_t(options.fileSizeLimit)};
        signal(SIGXFSZ, SIG_DFL);  // whatever the test itself was started with
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    if (options.runAsUser >= 0) {
        // The group goes first, as setgid would be refused once setuid has given up root. The same
        // number serves as uid and gid.
        if (setgid(gid_t(options.runAsUser)) != 0 || setuid(uid_t(options.runAsUser)) != 0)
            _exit(127);
    }
    execv(program.c_str(), argv.data());
    _exit(127);
}

// Feeds the input and collects standard output and standard error until both close.
void pump(int toChild, int fromOutput, int fromError, std::string_view input,
          ProcessResult& result) {
    std::size_t sent = 0;
    if (input.empty()) {
        close(toChild);
        toChild = -1;
    }
    int from[2] = {fromOutput, fromError};
    std::string* into[2] = {&result.output, &result.error};
    // The outputs alone decide the end: a program that closes both without reading all its input
    // is finished with.
    while (from[0] >= 0 || from[1] >= 0) {
        // A closed stream keeps its slot with descriptor -1, which poll skips, leaving its revents
        // 0.
        pollfd fds[3] = {{from[0], POLLIN, 0}, {from[1], POLLIN, 0}, {toChild, POLLOUT, 0}};
        // The ten seconds bound one silence, not the whole run: each event starts them afresh.
        if (poll(fds, 3, 10000) <= 0) throw std::runtime_error("child hangs");
        for (int stream = 0; stream < 2; ++stream) {
            // Any event counts, not just POLLIN: a closed pipe may report only POLLHUP, and the
            // read then returns 0 and ends the stream.
            if (from[stream] < 0 || !fds[stream].revents) continue;
            char block[4096];
            const ssize_t got = read(from[stream], block, sizeof block);
            if (got <= 0) {
                close(from[stream]);
                from[stream] = -1;
            } else {
                into[stream]->append(block, std::size_t(got));
            }
        }
        if (toChild >= 0 && fds[2].revents) {
            const ssize_t put = write(toChild, input.data() + sent, input.size() - sent);
            if (put > 0) sent += std::size_t(put);
            // A failed write means the program no longer reads, and the rest of the input is
            // dropped without an error. After the last byte, closing is what shows the program the
            // end of its input.
            if (put <= 0 || sent == input.size()) {
                close(toChild);
                toChild = -1;
            }
        }
    }
    if (toChild >= 0) close(toChild);
}

// The build folder may lie where an unprivileged user cannot go (a CI checkout under a
// private folder), so such a user runs a copy of the program from a folder open to all.
class ReachableCopy {
  public:
    explicit ReachableCopy(const std::string& program) {
        std::string folder =
            (std::filesystem::temp_directory_path() / "agat-program-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("mkdtemp");
        // Taken only after mkdtemp, which replaces the XXXXXX in the string itself.
        folder_ = folder;
        path_ = (folder_ / std::filesystem::path(program).filename()).string();
        std::filesystem::copy_file(program, path_);
        // mkdtemp makes the folder for its owner alone (0700), so it must be opened for the other
        // user to enter.
        std::filesystem::permissions(folder_, std::filesystem::perms(0755));
        std::filesystem::permissions(path_, std::filesystem::perms(0755));
    }
    ~ReachableCopy() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::string& path() const { return path_; }

  private:
    std::filesystem::path folder_;
    std::string path_;
};

}  // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         std::string_view input, const ProcessOptions& options) {
    if (options.runAsUser >= 0) {
        // The copy must outlast the run; it is removed only after runProcessDirectly has returned.
        const ReachableCopy copy(program);
        return runProcessDirectly(copy.path(), arguments, input, options);
    }
    return runProcessDirectly(program, arguments, input, options);
}

ProcessResult runProcessDirectly(const std::string& program,
                                 const std::vector<std::string>& arguments, std::string_view input,
                                 const ProcessOptions& options) {
    int in[2], out[2], err[2];
    // Close-on-exec matters when threads start programs together: a sibling that inherited this
    // input pipe's write end would keep the child from seeing the end of its input. The copies
    // dup2 makes in the child do not carry the flag.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    // Holds for the whole test process, so that pump's write to a program that has gone returns an
    // error instead of ending the tests.
    signal(SIGPIPE, SIG_IGN);
    std::vector<char*> argv = argumentVector(program, arguments);
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        execChild(program, argv, options);
    }
    // The child's ends must be closed here too: while the parent held a write end of out or err,
    // pump would never see that stream end.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    ProcessResult result;
    pump(in[1], out[0], err[0], input, result);
    int status = 0;
    // A signal can break off the wait, which is then taken up again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

int unprivilegedUid() {
    const passwd* nobody = getpwnam("nobody");
    return nobody ? int(nobody->pw_uid) : 65534;
}

unsigned concurrencyRounds(unsigned posixRounds) {
    return posixRounds;
}

unsigned concurrentRuns(unsigned posixRuns) {
    return posixRuns;
}

const char* whyNoOtherUser() {
    return nullptr;
}

const char* whyNoFileSizeLimit() {
    return nullptr;
}

const char* whyNoFullDevice() {
    return access("/dev/full", W_OK) == 0 ? nullptr : "there is no writable /dev/full here";
}

const char* whyNoStrace() {
    return access(STRACE, X_OK) == 0 ? nullptr : "strace is not installed (/usr/bin/strace)";
}

std::string piped(std::string_view utf8Text) {
    return std::string(utf8Text);
}

const char* whyNoFifo() {
    return nullptr;
}

const char* whyNoDeviceFiles() {
    return nullptr;
}

bool programsRunOnWindows() {
    return false;
}

FifoWriter::FifoWriter(std::string path, std::string bytes) : path_(std::move(path)) {
    // Made before the thread starts, so the path exists once the constructor returns.
    if (mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path_);
    signal(SIGPIPE, SIG_IGN);  // a reader that stops early ends the writing, not the tests
    // The thread works on its own copies of the path and the bytes, not on the object's members.
    writer_ = std::thread([path = path_, bytes = std::move(bytes)] {
        const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);  // waits for a reader
        if (fd < 0) return;
        for (std::size_t sent = 0; sent < bytes.size();) {
            const ssize_t put = write(fd, bytes.data() + sent, bytes.size() - sent);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) break;  // the reader has gone
            sent += std::size_t(put);
        }
        close(fd);
    });
}

FifoWriter::~FifoWriter() {
    // A reader that opens without waiting lets a writer still waiting for one go on.
    const int release = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The reading end stays open until the join: closed sooner, it could be gone before the
    // writer's open had met it, and the writer would wait on.
    writer_.join();
    if (release >= 0) close(release);
}

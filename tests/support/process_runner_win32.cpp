// Runs a Windows program with piped standard input and output, as a batch file or a
// script under wine would.
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>

#include "cp866.h"
#include "process_runner.h"
#include "utf8.h"
#include "windows_command_line.h"

namespace {

// Copies unit by unit, which is enough as wchar_t has 16 bits on Windows: a surrogate pair stays
// two units.
std::wstring wide(std::string_view utf8Text) {
    const std::u16string text = utf8::toUtf16(utf8Text);
    return std::wstring(text.begin(), text.end());
}

// A path the build gave in its POSIX form, as wine's drive Z: shows the whole file system.
std::string windowsPath(std::string path) {
    // For example, /tmp/a becomes Z:\tmp\a, while a path that does not begin with a slash comes
    // back unchanged.
    if (path.empty() || path[0] != '/') return path;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return "Z:" + path;
}

// Plain handles with no owner: writeAll and readAll close the parent's ends, and
// runProcessDirectly closes the child's.
struct Pipe {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
};

// A pipe whose `childEnd` side the child inherits.
Pipe makePipe(bool childReads) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Pipe pipe;
    if (!CreatePipe(&pipe.read, &pipe.write, &inherit, 0)) throw std::runtime_error("pipe");
    // Both ends are created inheritable, and the parent's is taken back here. A child holding the
    // write end of its own standard input would never see that input end.
    SetHandleInformation(childReads ? pipe.write : pipe.read, HANDLE_FLAG_INHERIT, 0);
    return pipe;
}

// Closes the handle however the writing ends, since the close is what tells the reader there is no
// more. A failed write means the reader has gone, and the remaining bytes are dropped.
void writeAll(HANDLE to, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(to, bytes.data(), DWORD(bytes.size()), &written, nullptr)) break;
        bytes.remove_prefix(written);
    }
    CloseHandle(to);
}

// ReadFile fails once the last write end is closed, which is the normal end of the output here and
// not reported as an error.
std::string readAll(HANDLE from) {
    std::string output;
    char block[4096];
    DWORD got = 0;
    while (ReadFile(from, block, sizeof block, &got, nullptr) && got > 0) output.append(block, got);
    CloseHandle(from);
    return output;
}

}  // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         std::string_view input, const ProcessOptions& options) {
    return runProcessDirectly(program, arguments, input, options);
}

ProcessResult runProcessDirectly(const std::string& program,
                                 const std::vector<std::string>& arguments, std::string_view input,
                                 const ProcessOptions& options) {
    // Refused rather than ignored, so that a test cannot pass without the condition it asked for.
    // The whyNo functions below let it skip beforehand.
    if (options.runAsUser >= 0 || options.fileSizeLimit >= 0 ||
        !options.standardOutputPath.empty()) {
        throw std::runtime_error(
            "the Windows runner cannot change user, limit file sizes or redirect standard output");
    }
    std::vector<std::wstring> words = {wide(windowsPath(program))};
    for (const std::string& argument : arguments) words.push_back(wide(argument));
    // Windows passes one command line, not a vector. It is not const because CreateProcessW may
    // write into the buffer.
    std::wstring commandLine = commandLineOf(words);
    const Pipe in = makePipe(true), out = makePipe(false), err = makePipe(false);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.read;
    startup.hStdOutput = out.write;
    startup.hStdError = err.write;
    const std::wstring folder = wide(options.workingDirectory);
    PROCESS_INFORMATION process{};
    // With no application name given, the program is taken from the first word of the command
    // line. Handle inheritance must be on for the three pipe ends to reach it.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        throw std::runtime_error("cannot start " + program + " (Windows error " +
                                 std::to_string(GetLastError()) + ")");
    }
    // The child has its own copies now. While the parent kept a write end open, readAll would wait
    // for ever.
    CloseHandle(in.read);
    CloseHandle(out.write);
    CloseHandle(err.write);
    CloseHandle(process.hThread);
    // Input, error and output move at once on three threads. One after another, the program could
    // block on a full pipe while the parent waited on a different one.
    std::thread feeder(writeAll, in.write, input);
    ProcessResult result;
    std::thread errors([&] { result.error = readAll(err.read); });
    result.output = readAll(out.read);
    // Both threads must end before the return, as they use the caller's input and the local
    // result.
    feeder.join();
    errors.join();
    // The pipes can close before the process has ended, and until then its exit code would read as
    // STILL_ACTIVE.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    // An unhandled exception's code turns negative here: 0xC0000005 gives -1073741819. The signal
    // field stays 0.
    result.exitStatus = int(status);
    return result;
}

// Wine starts a process in some tens of milliseconds where Linux takes one, and one
// wineserver serves them all: a tenth of the rounds, a quarter of the runs.
unsigned concurrencyRounds(unsigned posixRounds) {
    // 25 rounds become 2; 5 would become 0 and are raised to 1.
    return std::max(1u, posixRounds / 10);
}

unsigned concurrentRuns(unsigned posixRuns) {
    return std::max(1u, posixRuns / 4);
}

int unprivilegedUid() {
    // The value by which ProcessOptions means no change of user.
    return -1;
}

const char* whyNoOtherUser() {
    return "Windows has no setuid to run a program as another user";
}

const char* whyNoFileSizeLimit() {
    return "Windows has no file size limit for a process (RLIMIT_FSIZE)";
}

const char* whyNoFullDevice() {
    return "Windows has no device on which every write fails for want of room (/dev/full)";
}

const char* whyNoStrace() {
    return "strace traces Linux processes only";
}

std::string piped(std::string_view utf8Text) {
    return cp866FromUtf8(utf8Text);
}

const char* whyNoFifo() {
    return "Windows has no FIFO in the file system (mkfifo)";
}

const char* whyNoDeviceFiles() {
    return "Windows has no /dev/stdin or /dev/zero";
}

bool programsRunOnWindows() {
    return true;
}

FifoWriter::FifoWriter(std::string path, std::string) : path_(std::move(path)) {
    // No object ever comes into being, so a test has to ask whyNoFifo first.
    throw std::runtime_error(whyNoFifo());
}

FifoWriter::~FifoWriter() = default;

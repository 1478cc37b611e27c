/*
 * Runs a program on a pseudo-terminal of 25 rows and 80 columns and drives it as a user at the
 * keyboard would. Typed bytes go into the master side, and what the program shows is gathered from
 * there into output_. Nothing reads in the background: output moves only while a call such as
 * waitFor, drain or waitExit is reading. closed_ records that the terminal has ended, exited_ that
 * the child has been reaped.
 */
#include "pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Never negative, since poll takes a negative timeout as waiting without end.
    return left.count() > 0 ? int(left.count()) : 0;
}

}  // namespace

PtySession::PtySession(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingDirectory) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0)
        throw std::runtime_error("openpty");
    // Read before the fork, so that the program cannot have changed them yet.
    tcgetattr(master_, &initialModes_);
    child_ = fork();
    if (child_ < 0) throw std::runtime_error("fork");
    if (child_ == 0) {
        close(master_);
        // Starts a new session with the slave as its controlling terminal and as all three
        // standard streams.
        if (login_tty(slave) != 0) _exit(127);
        if (chdir(workingDirectory.c_str()) != 0) _exit(127);
        setenv("LC_ALL", "C.UTF-8", 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // An open slave here would keep the master from reporting that the program has closed the
    // terminal.
    close(slave);
}

PtySession::~PtySession() {
    // A reaped child is left alone, as its pid may already belong to another process.
    if (!exited_ && child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
}

void PtySession::type(const std::string& bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
        throw std::runtime_error("pty write");
    }
}

bool PtySession::readSome(int timeoutMs) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return false;
    char block[4096];
    const ssize_t got = read(master_, block, sizeof block);
    if (got <= 0) {
        closed_ = true;  // EIO once the program has closed the terminal
        return false;
    }
    output_.append(block, std::size_t(got));
    return true;
}

// Searches everything since the start, so text that has already appeared matches at once.
bool PtySession::waitFor(const std::string& needle, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (output_.find(needle) == std::string::npos) {
        if (closed_ || remainingMs(deadline) == 0) return false;
        readSome(remainingMs(deadline));
    }
    return true;
}

void PtySession::drain(std::chrono::milliseconds time) {
    const auto deadline = Clock::now() + time;
    while (!closed_ && remainingMs(deadline) > 0) readSome(remainingMs(deadline));
}

// Gives -1 if the time runs out, with the child still running. An end by signal gives 128 plus its
// number, as in a shell: SIGKILL (9) gives 137.
int PtySession::waitExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(child_, &status, WNOHANG);
        if (done == child_) {
            exited_ = true;
            // What the program wrote just before its end may still be unread.
            drain(std::chrono::milliseconds(50));
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (remainingMs(deadline) == 0) return -1;
        // A closed terminal would make poll return at once, so the loop sleeps instead of
        // spinning. While it is open, reading keeps the program from blocking on a full terminal
        // buffer.
        if (closed_) {
            usleep(5000);
        } else {
            readSome(20);
        }
    }
}

void PtySession::sendSignal(int signalNumber) {
    kill(child_, signalNumber);
}

termios PtySession::modes() const {
    termios modes{};
    tcgetattr(master_, &modes);
    return modes;
}

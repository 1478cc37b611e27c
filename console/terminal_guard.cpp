#include "terminal_guard.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// What a signal handler needs to put the terminal back. It has to be reachable from the
// handler, so it is the one piece of process-wide state of the console.
struct RestoreState {
    int inputFd = -1;
    int outputFd = -1;
    bool inputIsTerminal = false;
    bool outputIsTerminal = false;
    termios found{};
    termios keys{};
    volatile sig_atomic_t keyMode = 0;
    // The control sequence of the colours in force; none: the terminal's own.
    char colours[32] = {};
    volatile sig_atomic_t coloursLength = 0;
};

RestoreState state;

constexpr int GUARDED_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
constexpr char RESET_COLOURS[] = "\x1b[0m";

void writeOut(const char* bytes, std::size_t length) {
    [[maybe_unused]] auto written = write(state.outputFd, bytes, length);
}

// Gives the terminal its modes and colours back; `forGood` forgets them, otherwise they are
// kept to be put in force again.
void restoreTerminal(bool forGood) {
    if (state.keyMode) {
        tcsetattr(state.inputFd, TCSANOW, &state.found);
        if (forGood) state.keyMode = 0;
    }
    if (state.coloursLength > 0) {
        writeOut(RESET_COLOURS, sizeof RESET_COLOURS - 1);
        if (forGood) state.coloursLength = 0;
    }
}

// After a suspension: the single-key mode and the colours of the run once more.
void resumeTerminal() {
    if (state.keyMode) tcsetattr(state.inputFd, TCSANOW, &state.keys);
    if (state.coloursLength > 0) writeOut(state.colours, std::size_t(state.coloursLength));
}

extern "C" void onTerminatingSignal(int signalNumber) {
    restoreTerminal(true);
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void install(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

// Ctrl-Z: the terminal goes back to the shell as it was found, the process stops, and when
// it is continued the run's modes and colours come back, so a pause still takes one key.
extern "C" void onSuspend(int) {
    const int savedErrno = errno;
    restoreTerminal(false);
    signal(SIGTSTP, SIG_DFL);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
    raise(SIGTSTP);  // stops here until continued
    install(SIGTSTP, onSuspend);
    resumeTerminal();
    errno = savedErrno;
}

// Continued after a stop that was not ours to see (SIGSTOP): the shell may have set the
// terminal's modes back in between.
extern "C" void onContinue(int) {
    const int savedErrno = errno;
    resumeTerminal();
    errno = savedErrno;
}

}  // namespace

TerminalGuard::TerminalGuard(int inputFd, int outputFd) {
    state.inputFd = inputFd;
    state.outputFd = outputFd;
    state.inputIsTerminal = tcgetattr(inputFd, &state.found) == 0;
    state.outputIsTerminal = isatty(outputFd) != 0;
    for (int signalNumber : GUARDED_SIGNALS) install(signalNumber, onTerminatingSignal);
    install(SIGTSTP, onSuspend);
    install(SIGCONT, onContinue);
}

TerminalGuard::~TerminalGuard() {
    restoreTerminal(true);
    for (int signalNumber : GUARDED_SIGNALS) signal(signalNumber, SIG_DFL);
    signal(SIGTSTP, SIG_DFL);
    signal(SIGCONT, SIG_DFL);
}

bool TerminalGuard::inputIsTerminal() const {
    return state.inputIsTerminal;
}
bool TerminalGuard::outputIsTerminal() const {
    return state.outputIsTerminal;
}

void TerminalGuard::enterKeyMode() {
    if (!state.inputIsTerminal) return;
    termios keys = state.found;
    keys.c_lflag &= ~tcflag_t(ICANON | ECHO);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    state.keys = keys;
    state.keyMode = 1;
    tcsetattr(state.inputFd, TCSANOW, &keys);
}

void TerminalGuard::leaveKeyMode() {
    if (state.keyMode) {
        tcsetattr(state.inputFd, TCSANOW, &state.found);
        state.keyMode = 0;
    }
}

void TerminalGuard::noteColours(std::string_view controlSequence) {
    state.coloursLength = 0;
    const std::size_t length = std::min(controlSequence.size(), sizeof state.colours);
    std::copy_n(controlSequence.data(), length, state.colours);
    state.coloursLength = sig_atomic_t(length);
}

#include "terminal_guard.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

namespace {

// What a signal handler needs to put the terminal back. It has to be reachable from the
// handler, so it is the one piece of process-wide state of the console.
struct RestoreState {
    int inputFd = -1;
    int outputFd = -1;
    bool inputIsTerminal = false;
    bool outputIsTerminal = false;
    termios found{};
    volatile sig_atomic_t keyMode = 0;
    volatile sig_atomic_t coloursChanged = 0;
};

RestoreState state;

constexpr int GUARDED_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
constexpr char RESET_COLOURS[] = "\x1b[0m";

void restoreTerminal() {
    if (state.keyMode) {
        tcsetattr(state.inputFd, TCSANOW, &state.found);
        state.keyMode = 0;
    }
    if (state.coloursChanged) {
        [[maybe_unused]] auto written =
            write(state.outputFd, RESET_COLOURS, sizeof RESET_COLOURS - 1);
        state.coloursChanged = 0;
    }
}

extern "C" void onTerminatingSignal(int signalNumber) {
    restoreTerminal();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

}  // namespace

TerminalGuard::TerminalGuard(int inputFd, int outputFd) {
    state.inputFd = inputFd;
    state.outputFd = outputFd;
    state.inputIsTerminal = tcgetattr(inputFd, &state.found) == 0;
    state.outputIsTerminal = isatty(outputFd) != 0;
    for (int signalNumber : GUARDED_SIGNALS) {
        struct sigaction action {};
        action.sa_handler = onTerminatingSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber, &action, nullptr);
    }
}

TerminalGuard::~TerminalGuard() {
    restoreTerminal();
    for (int signalNumber : GUARDED_SIGNALS) signal(signalNumber, SIG_DFL);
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
    state.keyMode = 1;
    tcsetattr(state.inputFd, TCSANOW, &keys);
}

void TerminalGuard::leaveKeyMode() {
    if (state.keyMode) {
        tcsetattr(state.inputFd, TCSANOW, &state.found);
        state.keyMode = 0;
    }
}

void TerminalGuard::noteColoursChanged(bool changed) {
    state.coloursChanged = changed ? 1 : 0;
}

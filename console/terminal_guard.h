#pragma once

#include <string_view>

// Leaves the terminal as it was found: after the key pause, at the end of the run, and
// when SIGINT, SIGTERM or SIGHUP ends it (the modes and colours are put back, then the
// process ends by the same signal). Suspended with Ctrl-Z, the run hands the terminal back
// as found and takes its own modes and colours again when continued. There is one
// terminal, so there is one guard.
class TerminalGuard {
  public:
    TerminalGuard(int inputFd, int outputFd);
    ~TerminalGuard();
    TerminalGuard(const TerminalGuard&) = delete;
    TerminalGuard& operator=(const TerminalGuard&) = delete;

    bool inputIsTerminal() const;
    bool outputIsTerminal() const;

    // Single keys without echo, for the pause only.
    void enterKeyMode();
    void leaveKeyMode();
    // The control sequence of the colours the terminal shows now, which a signal must reset
    // and a resumption put back; empty for the terminal's own colours.
    void noteColours(std::string_view controlSequence);
};

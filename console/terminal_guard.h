#pragma once

// Leaves the terminal as it was found: after the key pause, at the end of the run, and
// when SIGINT, SIGTERM or SIGHUP ends it (the modes and colours are put back, then the
// process ends by the same signal). There is one terminal, so there is one guard.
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
    // Whether the terminal shows colours of ours that a signal must reset.
    void noteColoursChanged(bool changed);
};

#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <vector>

// A program on a real pseudo-terminal, driven as a person at the keyboard would.
class PtySession {
  public:
    PtySession(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingDirectory);
    ~PtySession();

    void type(const std::string& bytes);
    // Reads until the screen output holds `needle`; false if it does not come in time.
    bool waitFor(const std::string& needle,
                 std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    // Reads whatever arrives within the time.
    void drain(std::chrono::milliseconds time);
    // The exit status, or 128 + signal; -1 if it does not end in time.
    int waitExit(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    void sendSignal(int signalNumber);

    // The terminal's modes now (the master shows the slave's), and as they were before the
    // program started.
    termios modes() const;
    const termios& initialModes() const { return initialModes_; }
    const std::string& output() const { return output_; }

  private:
    bool readSome(int timeoutMs);

    pid_t child_ = -1;
    int master_ = -1;
    std::string output_;
    termios initialModes_{};
    bool exited_ = false;
    bool closed_ = false;
};

#pragma once

#include <string_view>

// The console window a run is shown in, as far as its closing goes. Started from Explorer
// (a double-click), a console program is given a window of its own, which closes the moment
// the program ends: the usage or the result it showed is gone before anyone has read it.
// The console's list of the programs on it tells that case: this one is the only one. In a
// command prompt's window the prompt is on the list as well.
class ConsoleWindow {
  public:
    virtual ~ConsoleWindow() = default;
    // How many programs share the console that standard input and output are on: 1 when it
    // was opened for this one alone, 2 or more in a command prompt's window; 0 when they are
    // not both on a console or the host cannot tell (wine has been seen to answer 0).
    virtual unsigned programsSharing() const = 0;
    // Shows the line on the console, on a line of its own; false when it cannot be shown.
    virtual bool showLine(std::string_view line) = 0;
    // Waits until a key is pressed on the console and takes it.
    virtual void waitForKey() = 0;
};

// The last line a run shows in a window that closes with it.
constexpr std::string_view CLOSING_PROMPT = "Press any key to close";

// Whether the window closes with the program: it was opened for this one alone.
bool windowClosesWithProgram(unsigned programsSharing);

// Ends a run in a window that closes with it by asking for a key and waiting for it, so that
// the window stays until its words have been read. Anywhere else it does nothing.
void holdWindowUntilKey(ConsoleWindow& window);

// The console of this process, through the host's calls. A POSIX terminal belongs to the
// shell that opened it and stays when the program ends: it tells of no programs sharing it.
class HostConsoleWindow final : public ConsoleWindow {
  public:
    unsigned programsSharing() const override;
    bool showLine(std::string_view line) override;
    void waitForKey() override;
};

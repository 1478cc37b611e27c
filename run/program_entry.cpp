#include "program_entry.h"

#include "console.h"
#include "console_window.h"
#include "cp866.h"
#include "run_error.h"
#include "standard_output.h"

namespace {

// The program's console as the window its run is shown in. Every run's last words end their
// line (the run-time error report too), so the prompt written next is on a line of its own.
class WindowOfConsole final : public ConsoleWindow {
  public:
    explicit WindowOfConsole(Console& console) : console_(console) {}

    unsigned programsSharing() const override { return console_.programsSharingWindow(); }
    bool showLine(std::string_view line) override {
        console_.writeLine(cp866FromUtf8(line));
        return true;
    }
    // The console is given back again once the key is in.
    void waitForKey() override {
        console_.readKey();
        console_.finish();
    }

  private:
    Console& console_;
};

}  // namespace

int runReportingErrors(Console& console, const std::function<int()>& run) {
    WindowOfConsole window(console);
    int status;
    try {
        status = run();
    } catch (const RunError& error) {
        console.finish();
        writeStandardOutput(formatRunErrorReport(error));
        holdWindowUntilKey(window);
        return error.code;
    }
    console.finish();
    holdWindowUntilKey(window);
    return status;
}

#include "program_entry.h"

#include <unistd.h>

#include "run_error.h"
#include "terminal_console.h"

int runReportingErrors(TerminalConsole& console, const std::function<int()>& run) {
    int status;
    try {
        status = run();
    } catch (const RunError& error) {
        console.finish();
        const std::string report = formatRunErrorReport(error);
        [[maybe_unused]] auto written = ::write(STDOUT_FILENO, report.data(), report.size());
        return error.code;
    }
    console.finish();
    return status;
}

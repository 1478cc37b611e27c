/*
 * Runs the program and turns a RunError into a report and exit status.
 */
#include "program_entry.h"

#include "run_error.h"
#include "standard_output.h"
#include "terminal_console.h"

int runReportingErrors(TerminalConsole& console, const std::function<int()>& run) {
    int status;
    try {
        status = run();
    } catch (const RunError& error) {
        // Finishing first puts buffered text and the colour reset ahead of the report.
        console.finish();
        writeStandardOutput(formatRunErrorReport(error));
        return error.code;
    }
    console.finish();
    return status;
}

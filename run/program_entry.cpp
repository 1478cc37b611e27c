#include "program_entry.h"

#include "console.h"
#include "run_error.h"
#include "standard_output.h"

int runReportingErrors(Console& console, const std::function<int()>& run) {
    int status;
    try {
        status = run();
    } catch (const RunError& error) {
        console.finish();
        writeStandardOutput(formatRunErrorReport(error));
        return error.code;
    }
    console.finish();
    return status;
}

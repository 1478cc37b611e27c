/*
 * Builds the console and the system's files, runs the Extractor on them and leaves run-time errors
 * to runReportingErrors.
 */
#include "console_factory.h"
#include "extractor.h"
#include "program_entry.h"
#include "program_main.h"
#include "system_files.h"

int programMain(std::vector<std::string> arguments) {
    const auto console = makeConsole();
    SystemFiles files;
    Extractor extractor(*console, files, std::move(arguments));
    return runReportingErrors(*console, [&] { return extractor.run(); });
}

/*
 * Makes the console and files first, since the importer keeps references to both, then runs it
 * inside runReportingErrors.
 */
#include "console_factory.h"
#include "importer.h"
#include "program_entry.h"
#include "program_main.h"
#include "system_files.h"

int programMain(std::vector<std::string> arguments) {
    const auto console = makeConsole();
    SystemFiles files;
    Importer importer(*console, files, std::move(arguments));
    return runReportingErrors(*console, [&] { return importer.run(); });
}

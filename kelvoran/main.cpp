#include "extractor.h"
#include "program_entry.h"
#include "system_files.h"
#include "terminal_console.h"

int main(int argc, char** argv) {
    TerminalConsole console;
    SystemFiles files;
    Extractor extractor(console, files, std::vector<std::string>(argv + 1, argv + argc));
    return runReportingErrors(console, [&] { return extractor.run(); });
}

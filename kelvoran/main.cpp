#include "console_factory.h"
#include "extractor.h"
#include "program_entry.h"
#include "system_files.h"

int main(int argc, char** argv) {
    const auto console = makeConsole();
    SystemFiles files;
    Extractor extractor(*console, files, std::vector<std::string>(argv + 1, argv + argc));
    return runReportingErrors(*console, [&] { return extractor.run(); });
}

/*
 * Creates the files, streams and console window on the stack, where they outlive the tool's run.
 */
#include "agat_tool.h"
#include "console_window.h"
#include "host_locale.h"
#include "program_main.h"
#include "streams.h"
#include "system_files.h"

int programMain(std::vector<std::string> arguments) {
    SystemFiles files;
    StandardStreams streams;
    HostConsoleWindow window;
    return AgatTool(files, streams, localeEncoding(), std::move(arguments)).run(window);
}

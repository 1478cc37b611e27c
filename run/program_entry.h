#pragma once

#include <functional>

class Console;

// Runs a program's stages to their exit status. A run-time error puts the console back in
// order and is reported on standard output, after everything the console wrote, as
// "Runtime error NNN at <operation>."; its code is then the exit status. In a console window
// that closes with the program, the run then asks for a key and waits for it.
int runReportingErrors(Console& console, const std::function<int()>& run);

#pragma once

#include <string_view>

// Writes the bytes to the process's standard output as they stand, past any console: the
// run-time error report goes there. Nothing is reported when it cannot be written.
void writeStandardOutput(std::string_view bytes);
// The same for standard error, where a command-line tool's diagnostics go.
void writeStandardError(std::string_view bytes);
// Whether standard error is a terminal (a console on Windows): where a person watches, and
// a progress display is wanted.
bool standardErrorIsTerminal();

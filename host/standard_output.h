#pragma once

#include <string>
#include <string_view>

// The two standard streams a program writes to.
enum class StandardStream { output, error };

// Writes the bytes whole to the stream; false when any of them could not be written, with
// the host's reason ("No space left on device") in `why`. A signal that interrupts the
// write is not a failure.
bool writeStandardStream(StandardStream stream, std::string_view bytes, std::string& why);

// Writes the bytes to the process's standard output as they stand, past any console: the
// run-time error report goes there. Nothing is reported when it cannot be written.
void writeStandardOutput(std::string_view bytes);
// Whether standard error is a terminal (a console on Windows): where a person watches, and
// a progress display is wanted.
bool standardErrorIsTerminal();

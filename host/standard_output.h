#pragma once

#include <string>
#include <string_view>

// The two standard streams a program writes to.
enum class StandardStream { output, error };

// Writes the bytes whole to the stream; false when any of them could not be written, with
// the host's reason ("No space left on device") in `why`. A signal that interrupts the
// write is not a failure. On a console that is written characters (see below) the bytes are
// UTF-8 and it shows the characters they stand for; a pipe or a file gets the bytes.
bool writeStandardStream(StandardStream stream, std::string_view bytes, std::string& why);
// Whether the stream is a console that is written characters rather than bytes: a Windows
// console, which would otherwise show the bytes in its code page, not in UTF-8. Never on
// POSIX, where a terminal takes the bytes in the encoding of its locale.
bool standardStreamIsConsole(StandardStream stream);

// Writes the bytes to the process's standard output as they stand, past any console: the
// run-time error report goes there. Nothing is reported when it cannot be written.
void writeStandardOutput(std::string_view bytes);
// Whether standard error is a terminal (a console on Windows): where a person watches, and
// a progress display is wanted.
bool standardErrorIsTerminal();

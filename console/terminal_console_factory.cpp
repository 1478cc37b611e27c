/*
 * Supplies the POSIX terminal console behind the interface that callers see.
 */
#include "console_factory.h"
#include "terminal_console.h"

std::unique_ptr<Console> makeConsole() {
    return std::make_unique<TerminalConsole>();
}

/*
 * Supplies the Windows console and hands its ownership to the caller.
 */
#include "console_factory.h"
#include "win32_console.h"

std::unique_ptr<Console> makeConsole() {
    return std::make_unique<Win32Console>();
}

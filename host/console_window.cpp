#include "console_window.h"

bool windowClosesWithProgram(unsigned programsSharing) {
    return programsSharing == 1;
}

void holdWindowUntilKey(ConsoleWindow& window) {
    if (!windowClosesWithProgram(window.programsSharing())) return;
    // A prompt that could not be shown asks for nothing.
    if (window.showLine(CLOSING_PROMPT)) window.waitForKey();
}

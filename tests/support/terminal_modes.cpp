/*
 * Compares two sets of terminal modes field by field and turns the differences into one assertion
 * message.
 */
#include "terminal_modes.h"

#include <cstdio>
#include <string>

namespace {

// Equal values add nothing, so an empty string at the end means the modes match. The parameters
// are unsigned long so that flag words and single control characters share one format.
void compare(std::string& differences, const char* field, unsigned long now, unsigned long before) {
    if (now == before) return;
    char line[96];
    std::snprintf(line, sizeof line, "\n  %s is 0x%lX, was 0x%lX", field, now, before);
    differences += line;
}

}  // namespace

testing::AssertionResult sameModes(const termios& now, const termios& before) {
    std::string differences;
    compare(differences, "c_iflag", now.c_iflag, before.c_iflag);
    compare(differences, "c_oflag", now.c_oflag, before.c_oflag);
    compare(differences, "c_lflag", now.c_lflag, before.c_lflag);
    compare(differences, "c_cc[VMIN]", now.c_cc[VMIN], before.c_cc[VMIN]);
    compare(differences, "c_cc[VTIME]", now.c_cc[VTIME], before.c_cc[VTIME]);
    if (differences.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the terminal's modes changed:" << differences;
}

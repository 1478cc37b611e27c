/*
 * Formats the report line, padding the code: 2 prints as 002.
 */
#include "run_error.h"

#include <cstdio>

std::string formatRunErrorReport(const RunError& error) {
    char code[16];
    std::snprintf(code, sizeof code, "%03d", error.code);
    return "Runtime error " + std::string(code) + " at " + error.operation + ".\r\n";
}

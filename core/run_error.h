#pragma once

#include <string>

// A fault that ends the run with the run-time error report: "Runtime error NNN at
// <operation>." The code becomes the exit status. Any layer may throw it; only the
// program's entry catches it, after the console has been put back in order.
struct RunError {
    int code;
    std::string operation;
    // What failed in words, for a tool that tells its user more than the report does; the
    // report itself never shows it.
    std::string detail = {};
};

namespace run_error_code {
constexpr int FILE_NOT_FOUND = 2;
constexpr int PATH_NOT_FOUND = 3;
constexpr int ACCESS_DENIED = 5;
constexpr int LOCK_VIOLATION = 33;  // the image held by another program past the wait
constexpr int READ_FAILED = 100;
constexpr int WRITE_FAILED = 101;
constexpr int FILE_NOT_OPEN = 103;
constexpr int NOT_A_NUMBER = 106;
}  // namespace run_error_code

// The report exactly as the user sees it, line end included.
std::string formatRunErrorReport(const RunError& error);

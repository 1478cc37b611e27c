#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "process_runner.h"

// The real programs, run as a script runs them (see runProcess). Their paths come from the
// build as KELVORAN_BINARY, TIRMAXOL_BINARY and AGAT_BINARY, which only the tests made with
// agat_program_test get.
#if !defined(KELVORAN_BINARY) || !defined(TIRMAXOL_BINARY) || !defined(AGAT_BINARY)
#error "program_runners.h needs the programs' paths: use agat_program_test"
#endif

inline ProcessResult kelvoran(const std::vector<std::string>& arguments,
                              std::string_view input = "", const ProcessOptions& options = {}) {
    return runProcess(KELVORAN_BINARY, arguments, input, options);
}

inline ProcessResult tirmaxol(const std::vector<std::string>& arguments,
                              std::string_view input = "", const ProcessOptions& options = {}) {
    return runProcess(TIRMAXOL_BINARY, arguments, input, options);
}

// agat with no standard input, as most of its tests run it.
inline ProcessResult agat(const std::vector<std::string>& arguments) {
    return runProcess(AGAT_BINARY, arguments, "");
}

#pragma once

#include <string>
#include <vector>

#include "process_runner.h"

// A program run as runProcess makes it: the program, its arguments and its standard input.
struct ProgramRun {
    std::string program;
    std::vector<std::string> arguments;
    std::string input;
};

// The program's file name and the arguments, for the messages of a failed check.
std::string describe(const ProgramRun& run);

ProcessResult runProgram(const ProgramRun& run);

// The run under strace, with `injection` into its calls of `call` (strace -e inject=), such
// as "signal=SIGKILL:when=1" or "delay_exit=10000"; see whyNoStrace.
ProgramRun underStrace(const ProgramRun& run, const std::string& call,
                       const std::string& injection);

// Starts every run at once, each from a thread of its own, and gives their results in the
// runs' order once all have ended; a run the runner gave up on fails the test.
std::vector<ProcessResult> runTogether(const std::vector<ProgramRun>& runs);

// Why programs cannot be run under strace here as they run alone: where strace is missing,
// and in a sanitized build (AGAT_SANITIZED, set for the tests that ask this), whose leak
// checker cannot work under ptrace and ends every traced program with status 1.
inline const char* whyNoTracedRuns() {
#ifdef AGAT_SANITIZED
    return "a sanitized build's leak checker ends a traced program with status 1";
#else
    return whyNoStrace();
#endif
}

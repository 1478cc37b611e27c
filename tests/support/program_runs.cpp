#include "program_runs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <latch>
#include <thread>

std::string describe(const ProgramRun& run) {
    std::string text = std::filesystem::path(run.program).filename().string();
    for (const std::string& argument : run.arguments) text += " " + argument;
    return text;
}

ProcessResult runProgram(const ProgramRun& run) {
    return runProcess(run.program, run.arguments, run.input);
}

ProgramRun underStrace(const ProgramRun& run, const std::string& call,
                       const std::string& injection) {
    std::vector<std::string> arguments = {"-o", "/dev/null", "-e", "trace=" + call};
    arguments.push_back("-e");
    arguments.push_back("inject=" + call + ":" + injection);
    arguments.push_back(run.program);
    arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
    return {STRACE, arguments, run.input};
}

// The threads wait for one another before they start their programs, so that the programs
// start as nearly together as the system lets them.
std::vector<ProcessResult> runTogether(const std::vector<ProgramRun>& runs) {
    std::vector<ProcessResult> results(runs.size());
    std::vector<std::string> failures(runs.size());
    std::latch start(std::ptrdiff_t(runs.size()));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            try {
                results[i] = runProgram(runs[i]);
            } catch (const std::exception& error) {
                failures[i] = error.what();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!failures[i].empty()) ADD_FAILURE() << describe(runs[i]) << ": " << failures[i];
    }
    return results;
}

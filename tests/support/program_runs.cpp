#include "program_runs.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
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

namespace {

// Where threads wait until all of them have come. A mutex and a condition variable, not
// std::latch: the atomic waits std::latch is built on, where the system has no futex for
// them (Windows, with GCC 12's library), look at the count, then sleep without the lock the
// last arrival wakes them under, so a wake-up that falls between the two is lost and the
// threads wait for ever.
class StartGate {
  public:
    explicit StartGate(std::size_t threads) : notYetCome_(threads) {}

    void arriveAndWait() {
        std::unique_lock lock(mutex_);
        if (--notYetCome_ == 0) {
            allCame_.notify_all();
        } else {
            allCame_.wait(lock, [this] { return notYetCome_ == 0; });
        }
    }

  private:
    std::mutex mutex_;
    std::condition_variable allCame_;
    std::size_t notYetCome_;
};

}  // namespace

// The threads wait for one another before they start their programs, so that the programs
// start as nearly together as the system lets them.
std::vector<ProcessResult> runTogether(const std::vector<ProgramRun>& runs) {
    std::vector<ProcessResult> results(runs.size());
    std::vector<std::string> failures(runs.size());
    StartGate start(runs.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        threads.emplace_back([&, i] {
            start.arriveAndWait();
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

#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "run_error.h"

// The code runErrorOf gives when nothing was thrown; no run-time error has it.
inline constexpr int NO_RUN_ERROR = -1;

// Runs the callable and gives the RunError it threw, for the tests of faults that end a
// run with a run-time error. When it throws none the test fails here, and the result has
// the code NO_RUN_ERROR, so that the caller's checks of the code fail too.
template <typename Callable>
RunError runErrorOf(Callable&& callable) {
    try {
        static_cast<void>(std::forward<Callable>(callable)());
    } catch (const RunError& error) {
        return error;
    }
    ADD_FAILURE() << "the code ended without a run-time error";
    return {NO_RUN_ERROR, "(nothing thrown)"};
}

/*
 * Covers both outcomes of runErrorOf: the thrown error handed back, and a test failure when
 * nothing was thrown.
 */
#include "run_error_of.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(RunErrorOf, GivesTheErrorThrown) {
    const RunError error = runErrorOf([] { throw RunError{101, "writeSector"}; });
    EXPECT_EQ(error.code, 101);
    EXPECT_EQ(error.operation, "writeSector");
}

TEST(RunErrorOf, FailsTheTestWhenNothingIsThrown) {
    RunError error{0, ""};
    // The macro catches the failure that ADD_FAILURE reports, so it does not fail this test.
    EXPECT_NONFATAL_FAILURE(error = runErrorOf([] { return 0; }),
                            "the code ended without a run-time error");
    EXPECT_EQ(error.code, NO_RUN_ERROR);
}

}  // namespace

#pragma once

#include <gtest/gtest.h>
#include <termios.h>

// Whether a terminal's modes are as they were, for EXPECT_TRUE(sameModes(now, before)):
// the input, output and local flags, and the VMIN and VTIME of reads. These are what a
// program changes for single keys and without echo, and must put back however it ends.
// The message names each field that differs with both values.
testing::AssertionResult sameModes(const termios& now, const termios& before);

/*
 * Checks that equal modes pass and that a mismatch is reported field by field.
 */
#include "terminal_modes.h"

#include <gtest/gtest.h>

namespace {

TEST(SameModes, NamesEachFieldThatDiffersWithBothValues) {
    termios before{};
    before.c_iflag = 0x500;
    before.c_lflag = 0x3A;
    before.c_cc[VMIN] = 1;
    termios now = before;
    EXPECT_TRUE(sameModes(now, before));
    now.c_lflag = 0x30;
    now.c_cc[VMIN] = 0;
    const testing::AssertionResult result = sameModes(now, before);
    EXPECT_FALSE(result);
    // The whole message is compared, so a line for a field that did not change, such as c_iflag,
    // would fail the test too.
    EXPECT_STREQ(result.message(),
                 "the terminal's modes changed:\n"
                 "  c_lflag is 0x30, was 0x3A\n"
                 "  c_cc[VMIN] is 0x0, was 0x1");
}

}  // namespace

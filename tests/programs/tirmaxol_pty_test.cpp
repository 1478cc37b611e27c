/*
 * Drives tirmaxol through a pseudo-terminal, where answers arrive as key presses: one test creates
 * the image, the other interrupts the prompt and expects no image and the terminal modes
 * unchanged.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <optional>
#include <string>
#include <vector>

#include "pty_session.h"
#include "temp_dir.h"
#include "terminal_modes.h"
#include "volume_checker.h"

namespace {

// Tirmaxol on a terminal, asked to import into an image that does not exist yet, waiting
// at its creation prompt.
class TirmaxolOnATerminal : public testing::Test {
  protected:
    void SetUp() override {
        const std::string text = dir.write("note.txt", {'h', 'i'});
        session.emplace(TIRMAXOL_BINARY, std::vector<std::string>{dir.file("new.dsk"), text},
                        dir.path());
        // A fatal failure in SetUp keeps the test body from running, so keys are typed only once
        // the prompt is there.
        ASSERT_TRUE(session->waitFor(" Create new file (Y/N)?"));
    }

    // Declared before the session, so the folder is destroyed after it.
    TempDir dir;
    std::optional<PtySession> session;
};

TEST_F(TirmaxolOnATerminal, TheCreationPromptTakesATypedAnswer) {
    session->type("y\r");
    EXPECT_EQ(session->waitExit(), 0);
    EXPECT_NE(session->output().find(" Split to 1 parts"), std::string::npos);
    EXPECT_EQ(listFiles(readFileBytes(dir.file("new.dsk"))).size(), 1u);
}

TEST_F(TirmaxolOnATerminal, CtrlCAtAPromptEndsTheRunAndLeavesTheTerminalAsFound) {
    session->type("\x03");
    // SIGINT is 2, so the status is 130.
    EXPECT_EQ(session->waitExit(), 128 + SIGINT);
    EXPECT_TRUE(sameModes(session->modes(), session->initialModes()));
    EXPECT_FALSE(fileExists(dir.file("new.dsk")));
}

}  // namespace

/*
 * Runs the program on a pseudo-terminal and answers its creation prompt from the keyboard, once
 * with yes and once with Ctrl-C, then checks the exit status and whether the image exists.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include "pty_session.h"
#include "temp_dir.h"
#include "terminal_modes.h"
#include "volume_checker.h"

namespace {

TEST(TirmaxolOnATerminal, TheCreationPromptTakesATypedAnswer) {
    TempDir dir;
    const std::string text = dir.write("note.txt", {'h', 'i'});
    PtySession session(TIRMAXOL_BINARY, {dir.file("new.dsk"), text}, dir.path());
    ASSERT_TRUE(session.waitFor(" Create new file (Y/N)?"));
    session.type("y\r");
    EXPECT_EQ(session.waitExit(), 0);
    EXPECT_NE(session.output().find(" Split to 1 parts"), std::string::npos);
    EXPECT_EQ(listFiles(readFileBytes(dir.file("new.dsk"))).size(), 1u);
}

TEST(TirmaxolOnATerminal, CtrlCAtAPromptEndsTheRunAndLeavesTheTerminalAsFound) {
    TempDir dir;
    const std::string text = dir.write("note.txt", {'h', 'i'});
    PtySession session(TIRMAXOL_BINARY, {dir.file("new.dsk"), text}, dir.path());
    ASSERT_TRUE(session.waitFor(" Create new file (Y/N)?"));
    // Byte 0x03 is what the Ctrl-C key sends; the status expected next follows the shell
    // convention for a run ended by a signal, 128 + 2 = 130.
    session.type("\x03");
    EXPECT_EQ(session.waitExit(), 128 + SIGINT);
    EXPECT_TRUE(sameModes(session.modes(), session.initialModes()));
    EXPECT_FALSE(fileExists(dir.file("new.dsk")));
}

}  // namespace

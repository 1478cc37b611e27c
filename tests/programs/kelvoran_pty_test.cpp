#include <gtest/gtest.h>
#include <signal.h>

#include "charset.h"
#include "cp866.h"
#include "image_offsets.h"
#include "pty_session.h"
#include "temp_dir.h"
#include "terminal_modes.h"
#include "volume_builder.h"

namespace {

using namespace std::chrono_literals;

const std::string NAME_PROMPT = " Enter Agat file name:";

bool canonicalWithEcho(const termios& modes) {
    return (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO);
}

struct Terminal {
    explicit Terminal(const VolumeBuilder& builder)
        : image(dir.write("disk.dsk", builder.build())),
          session(KELVORAN_BINARY, {image, dir.path() + "/"}, dir.path()) {}

    TempDir dir;
    std::string image;
    PtySession session;
};

VolumeBuilder volumeWithEntries(int count) {
    VolumeBuilder builder;
    for (int i = 1; i < count; ++i)
        builder.entry(agatCodes("ENTRY" + std::to_string(i)), 0x04, {20, 1}, 1);
    builder.textFile(agatCodes("HELLO"), agatCodes("WORLD"));
    return builder;
}

TEST(KelvoranOnATerminal, ShowsTheCatalogInColourAndTheLaterTextInTheTerminalsOwn) {
    Terminal terminal(volumeWithEntries(1));
    ASSERT_TRUE(terminal.session.waitFor(NAME_PROMPT));
    const std::string& screen = terminal.session.output();
    // The terminal turns each LF into CR LF on its way to the screen.
    EXPECT_NE(screen.find("\x1b[H\x1b[2J\x1b[0;92;40m   К А Т А Л О Г\r\r\n"), std::string::npos);
    EXPECT_NE(screen.find("блоков:526\r\r\n\r\r\n\x1b[0m Enter Agat file name:"),
              std::string::npos);
    terminal.session.type("HELLO\r");
    EXPECT_EQ(terminal.session.waitExit(), 0);
    EXPECT_EQ(readFileBytes(terminal.dir.file("HELLO.txt")),
              (std::vector<std::uint8_t>{'W', 'O', 'R', 'L', 'D'}));
    EXPECT_TRUE(sameModes(terminal.session.modes(), terminal.session.initialModes()));
}

TEST(KelvoranOnATerminal, PausesForAKeyBeforeThe20thEntry) {
    Terminal terminal(volumeWithEntries(25));
    ASSERT_TRUE(terminal.session.waitFor("ENTRY19"));
    terminal.session.drain(300ms);
    EXPECT_EQ(terminal.session.output().find("ENTRY20"), std::string::npos);
    EXPECT_FALSE(canonicalWithEcho(terminal.session.modes()));
    terminal.session.type("\x1b[A");  // an arrow key is one key
    ASSERT_TRUE(terminal.session.waitFor(NAME_PROMPT));
    EXPECT_TRUE(canonicalWithEcho(terminal.session.modes()));
    terminal.session.type("HELLO\r");
    EXPECT_EQ(terminal.session.waitExit(), 0);
    EXPECT_TRUE(fileExists(terminal.dir.file("HELLO.txt")));
}

TEST(KelvoranOnATerminal, AKeyTypedAheadSatisfiesThePause) {
    VolumeBuilder builder = volumeWithEntries(25);
    TempDir dir;
    const std::string image = dir.write("disk.dsk", builder.build());
    PtySession session(KELVORAN_BINARY, {image, dir.path() + "/"}, dir.path());
    session.type(" ");
    ASSERT_TRUE(session.waitFor(NAME_PROMPT));
    session.type("HELLO\r");
    EXPECT_EQ(session.waitExit(), 0);
}

// What is typed at the name prompt as the terminal sends it: Backspace edits the line;
// arrows and function keys do nothing.
TEST(KelvoranOnATerminal, TheTypedNameIsWhatTheLineShowsAfterEditing) {
    for (const char* typed : {"HELLX\x7fO\r", "HEL\x1b[D\x1b[DL\x1bOPO\x1b[15~\r"}) {
        Terminal terminal(volumeWithEntries(1));
        ASSERT_TRUE(terminal.session.waitFor(NAME_PROMPT));
        terminal.session.type(typed);
        EXPECT_EQ(terminal.session.waitExit(), 0);
        EXPECT_TRUE(fileExists(terminal.dir.file("HELLO.txt"))) << typed;
    }
}

// Ctrl-Z at the pause under a shell with job control: the shell gets the terminal in the
// modes it had; after fg the pause takes one key again, without Enter. dash is the shell
// here because it leaves the terminal's modes alone, as the program leaves them.
TEST(KelvoranOnATerminal, SuspendedAtThePauseAndResumedItStillTakesOneKey) {
    constexpr const char* DASH = "/bin/dash";
    if (!fileExists(DASH)) GTEST_SKIP() << "dash is not installed (" << DASH << ")";
    TempDir dir;
    const std::string image = dir.write("disk.dsk", volumeWithEntries(25).build());
    PtySession shell(DASH, {"-i"}, dir.path());
    const termios atTheShell = shell.modes();
    shell.type(std::string(KELVORAN_BINARY) + " " + image + " " + dir.path() + "/\r");
    ASSERT_TRUE(shell.waitFor("ENTRY19"));
    shell.drain(200ms);
    shell.type("\x1a");
    ASSERT_TRUE(shell.waitFor("Stopped"));
    EXPECT_TRUE(sameModes(shell.modes(), atTheShell));
    shell.type("fg\r");
    shell.drain(300ms);
    shell.type("x");
    ASSERT_TRUE(shell.waitFor("ENTRY24"));
    ASSERT_TRUE(shell.waitFor(NAME_PROMPT));
    shell.type("HELLO\r");
    ASSERT_TRUE(shell.waitFor("Complete 100%"));
    shell.type("exit\r");
    EXPECT_EQ(shell.waitExit(), 0);
    EXPECT_TRUE(fileExists(dir.file("HELLO.txt")));
}

TEST(KelvoranOnATerminal, ACyrillicNameTypedInUtf8IsFound) {
    VolumeBuilder builder;
    std::vector<std::uint8_t> stored;
    for (char c : cp866FromUtf8("Письмо")) stored.push_back(pcToAgatChar(std::uint8_t(c)));
    builder.textFile(stored, {0xF0, 0x72, 0x69});  // "При"
    Terminal terminal(builder);
    ASSERT_TRUE(terminal.session.waitFor(NAME_PROMPT));
    EXPECT_NE(terminal.session.output().find("Письмо"), std::string::npos);
    terminal.session.type("Письмо\r");
    EXPECT_EQ(terminal.session.waitExit(), 0);
    EXPECT_EQ(readFileBytes(terminal.dir.file("PIS&MO.txt")),
              (std::vector<std::uint8_t>{0x8F, 0xE0, 0xA8}));
}

TEST(KelvoranOnATerminal, ARunTimeErrorInColourResetsTheColoursBeforeTheReport) {
    VolumeBuilder builder = volumeWithEntries(7);
    builder.title({0x90, 0xC1});                         // light red from the title on
    builder.sector({17, 15})[CATALOG_NEXT_TRACK] = 200;  // the catalog goes on past the end
    Terminal terminal(builder);
    EXPECT_EQ(terminal.session.waitExit(), 100);
    EXPECT_TRUE(
        terminal.session.output().ends_with("\x1b[0mRuntime error 100 at readSector.\r\r\n"));
    EXPECT_TRUE(sameModes(terminal.session.modes(), terminal.session.initialModes()));
}

// A signal while the program waits for a key or a line: it ends by that signal, with the
// colours and the terminal's modes put back as they were.
struct SignalCase {
    const char* name;
    int entries;            // 25: the listing pauses before the 20th
    std::string title;      // Agat codes; a colour code stays in force
    std::string waitFor;    // what the screen shows when the signal comes
    std::string typed;      // typed before the signal
    const char* key;        // the key that raises the signal; nullptr: kill
    int signal;             // that ends the run
    std::string screenEnd;  // what the screen ends with; empty: not checked
};

void PrintTo(const SignalCase& signalCase, std::ostream* out) {
    *out << signalCase.name;
}

class KelvoranSignal : public testing::TestWithParam<SignalCase> {};

TEST_P(KelvoranSignal, EndsTheRunAndLeavesTheTerminalAsFound) {
    const SignalCase& c = GetParam();
    VolumeBuilder builder = volumeWithEntries(c.entries);
    builder.title(std::vector<std::uint8_t>(c.title.begin(), c.title.end()));
    Terminal terminal(builder);
    ASSERT_TRUE(terminal.session.waitFor(c.waitFor));
    if (!c.typed.empty()) terminal.session.type(c.typed);
    terminal.session.drain(100ms);
    if (c.key) {
        terminal.session.type(c.key);
    } else {
        terminal.session.sendSignal(c.signal);
    }
    EXPECT_EQ(terminal.session.waitExit(), 128 + c.signal);
    if (!c.screenEnd.empty()) {
        EXPECT_TRUE(terminal.session.output().ends_with(c.screenEnd));
    }
    EXPECT_TRUE(sameModes(terminal.session.modes(), terminal.session.initialModes()));
    if (!c.typed.empty()) {  // a name half typed makes no output file
        EXPECT_FALSE(fileExists(terminal.dir.file(c.typed + ".txt")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KelvoranSignal,
    testing::Values(
        // Yellow from the title on, still in force at the pause, is reset.
        SignalCase{"CtrlCDuringThePause", 25, "\x92\xC1", "ENTRY19", "", "\x03", SIGINT, "\x1b[0m"},
        SignalCase{"SigtermDuringThePause", 25, "", "ENTRY19", "", nullptr, SIGTERM, ""},
        SignalCase{"SigtermAtTheNamePrompt", 1, "", NAME_PROMPT, "HEL", nullptr, SIGTERM, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KelvoranOnATerminal, ANonNumericPartAnswerTypedAtTheTerminalIsError106) {
    VolumeBuilder builder = volumeWithEntries(1);
    std::vector<std::uint8_t> two = builder.build();
    two.resize(2 * 143360, 0);
    TempDir dir;
    const std::string image = dir.write("two.dsk", two);
    PtySession session(KELVORAN_BINARY, {image, dir.path() + "/"}, dir.path());
    ASSERT_TRUE(session.waitFor(" Enter file part (1/2):"));
    session.type("x\r");
    EXPECT_EQ(session.waitExit(), 106);
    EXPECT_NE(session.output().find("x\r\nRuntime error 106 at readInteger.\r\r\n"),
              std::string::npos);
    EXPECT_TRUE(sameModes(session.modes(), session.initialModes()));
}

}  // namespace

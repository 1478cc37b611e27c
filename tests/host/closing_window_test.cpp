// A console window opened for a program alone, as Explorer opens one for a double-click,
// closes the moment the program ends. Only there does a run end with "Press any key to
// close" and wait for a key; in a command prompt's window (2 or more programs) and where
// the host cannot tell (0) it ends as it always has.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "agat_tool.h"
#include "console_window.h"
#include "extractor.h"
#include "importer.h"
#include "memory_files.h"
#include "memory_image.h"
#include "program_entry.h"
#include "recording_console.h"
#include "recording_streams.h"
#include "run_error.h"
#include "volume_builder.h"

namespace {

// A window that shares its console with a set number of programs and keeps, in order, the
// lines shown on it and each wait for a key; `onShow`, when set, is called as a line is
// shown, for a test to see what came before it.
class FakeConsoleWindow final : public ConsoleWindow {
  public:
    explicit FakeConsoleWindow(unsigned programs) : programs_(programs) {}

    unsigned programsSharing() const override { return programs_; }
    bool showLine(std::string_view line) override {
        calls.push_back("show " + std::string(line));
        if (onShow) onShow();
        return canShow;
    }
    void waitForKey() override { calls.push_back("key"); }

    std::vector<std::string> calls;
    bool canShow = true;
    std::function<void()> onShow;

  private:
    unsigned programs_;
};

struct WindowCase {
    unsigned programs;
    bool held;
};

constexpr WindowCase WINDOWS[] = {
    {0, false},  // no console, or a host that keeps no count
    {1, true},   // opened for this program alone
    {2, false},  // a command prompt's
    {3, false},  // a prompt's, with a batch file in it
};

// What a window is asked for by a run that holds it, and by one that does not.
std::vector<std::string> callsOfHold(bool held) {
    if (!held) return {};
    return {"show Press any key to close", "key"};
}

TEST(ClosingWindow, OnlyAWindowOpenedForTheProgramAloneClosesWithIt) {
    for (const WindowCase& window : WINDOWS) {
        SCOPED_TRACE(window.programs);
        EXPECT_EQ(windowClosesWithProgram(window.programs), window.held);
    }
}

TEST(ClosingWindow, TheHoldShowsThePromptThenWaitsForAKey) {
    for (const WindowCase& c : WINDOWS) {
        SCOPED_TRACE(c.programs);
        FakeConsoleWindow window(c.programs);
        holdWindowUntilKey(window);
        EXPECT_EQ(window.calls, callsOfHold(c.held));
    }
}

TEST(ClosingWindow, APromptThatCannotBeShownAsksForNoKey) {
    FakeConsoleWindow window(1);
    window.canShow = false;
    holdWindowUntilKey(window);
    EXPECT_EQ(window.calls, std::vector<std::string>{"show Press any key to close"});
}

// The extractor's and the importer's runs as their entries make them, on a recording
// console whose window is shown for `programs`.
struct ProgramCase {
    const char* what;
    std::function<int(Console&, HostFiles&)> stages;
    std::string shown;  // the screen of the run without the hold
    int status;
};

TEST(ClosingWindow, KelvoranAndTirmaxolEndWithThePromptAndOneKeyInAWindowOfTheirOwn) {
    const ProgramCase programs[] = {
        {"Kelvoran with no arguments",
         [](Console& console, HostFiles& files) { return Extractor(console, files, {}).run(); },
         "\r\n \r\n\r\n USAGE: Kelvoran.exe  <file name of Disk>  <Output path>\r\n", 0},
        {"Tirmaxol with no arguments",
         [](Console& console, HostFiles& files) { return Importer(console, files, {}).run(); },
         "\r\n \r\n\r\n USAGE: Tirmaxol.exe  <file name of Disk>  <input file>\r\n", 0},
        // The report goes past the console, to this test's own standard output; the hold
        // follows it.
        {"a run-time error",
         [](Console& console, HostFiles&) -> int {
             console.writeLine(" Enter file part (1/2):");
             throw RunError{106, "readInteger"};
         },
         " Enter file part (1/2):\r\n", 106},
    };
    for (const ProgramCase& program : programs) {
        for (const WindowCase& window : WINDOWS) {
            SCOPED_TRACE(std::string(program.what) + ", programs " +
                         std::to_string(window.programs));
            MemoryImage image(VolumeBuilder().build());
            MemoryFiles files(image.disk);
            RecordingConsole console;
            console.windowPrograms = window.programs;
            const int status =
                runReportingErrors(console, [&] { return program.stages(console, files); });
            EXPECT_EQ(status, program.status);
            const std::string prompt = "Press any key to close\r\n";
            EXPECT_EQ(console.text(), program.shown + (window.held ? prompt : ""));
            // The one pause is the hold's, with the prompt written.
            EXPECT_EQ(console.pauses, window.held ? std::vector<std::size_t>{console.cells.size()}
                                                  : std::vector<std::size_t>{});
        }
    }
}

TEST(ClosingWindow, AgatEndsWithThePromptAndOneKeyAfterAllItsOutputInAWindowOfItsOwn) {
    const struct {
        std::vector<std::string> arguments;
        std::string output, error;
        int status;
    } runs[] = {
        {{}, "", "agat: a subcommand is needed\nTry 'agat --help'.\n", 2},
        {{"ls", "disk.dsk"}, "title: \nfree: 528\n", "", 0},
    };
    for (const auto& run : runs) {
        for (const WindowCase& c : WINDOWS) {
            SCOPED_TRACE(std::to_string(run.arguments.size()) + " arguments, programs " +
                         std::to_string(c.programs));
            MemoryImage image(VolumeBuilder().build());
            MemoryFiles files(image.disk);
            RecordingStreams streams;
            FakeConsoleWindow window(c.programs);
            std::string writtenBeforePrompt;
            window.onShow = [&] { writtenBeforePrompt = streams.output + streams.error; };
            EXPECT_EQ(AgatTool(files, streams, HostEncoding::utf8(), run.arguments).run(window),
                      run.status);
            EXPECT_EQ(streams.output, run.output);
            EXPECT_EQ(streams.error, run.error);
            EXPECT_EQ(window.calls, callsOfHold(c.held));
            EXPECT_EQ(writtenBeforePrompt, c.held ? run.output + run.error : "");
        }
    }
}

}  // namespace

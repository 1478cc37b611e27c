// What agat hands a console that is written characters (Windows'): UTF-8 only, which the
// host shows whatever the console's code page. A pipe or a file gets the bytes as before:
// UTF-8, or code page 866 where it is asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agat_tool.h"
#include "memory_files.h"
#include "memory_image.h"
#include "process_runner.h"
#include "recording_streams.h"
#include "temp_dir.h"
#include "volume_builder.h"

namespace {

// A volume holding the text "При" as CTИXИ (Latin C, T and X).
std::vector<std::uint8_t> poemVolume() {
    VolumeBuilder builder;
    builder.textFile({0xC3, 0xD4, 0xE9, 0xD8, 0xE9}, {0xF0, 0x72, 0x69, 0x8D});
    return builder.build();
}

// `agat ARGUMENTS...` in-process on the volume as disk.dsk, with standard output a console
// or not.
RecordingStreams ranOn(bool console, const std::vector<std::string>& arguments) {
    MemoryImage image(poemVolume());
    MemoryFiles files(image.disk);
    RecordingStreams streams;
    streams.console = console;
    EXPECT_EQ(AgatTool(files, streams, HostEncoding::utf8(), arguments).run(), 0);
    EXPECT_EQ(streams.error, "");
    return streams;
}

TEST(ConsoleText, CatGivesAConsoleUtf8InEitherEncodingAndAPipeTheEncodingAskedFor) {
    const struct {
        const char* what;
        bool console;
        std::vector<std::string> options;
        std::string output;
    } cases[] = {
        {"UTF-8 to a console", true, {}, "\xD0\x9F\xD1\x80\xD0\xB8\n"},  // При
        {"code page 866 to a console", true, {"--encoding", "cp866"}, "\xD0\x9F\xD1\x80\xD0\xB8\n"},
        {"code page 866 with CR LF to a console",
         true,
         {"--encoding", "cp866", "--crlf"},
         "\xD0\x9F\xD1\x80\xD0\xB8\r\n"},
        {"UTF-8 to a pipe", false, {}, "\xD0\x9F\xD1\x80\xD0\xB8\n"},
        {"code page 866 to a pipe", false, {"--encoding", "cp866"}, "\x8F\xE0\xA8\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = {"cat", "disk.dsk", "CTИXИ"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(ranOn(c.console, arguments).output, c.output);
    }
}

TEST(ConsoleText, TheListingIsTheSameUtf8OnAConsoleAndOnAPipe) {
    const std::string listing = "title: \nT     1  CTИXИ\nfree: 526\n";
    EXPECT_EQ(ranOn(true, {"ls", "disk.dsk"}).output, listing);
    EXPECT_EQ(ranOn(false, {"ls", "disk.dsk"}).output, listing);
}

TEST(ConsoleText, APipeGetsUtf8NamesAndDiagnosticsAndTheTextInTheEncodingAskedFor) {
    TempDir dir;
    const std::string image = dir.write("disk.dsk", poemVolume());
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string output, error;
        int status;
    } cases[] = {
        {"the listing", {"ls", image}, "title: \nT     1  CT\xD0\x98X\xD0\x98\nfree: 526\n", "", 0},
        {"the text in UTF-8", {"cat", image, "CTИXИ"}, "\xD0\x9F\xD1\x80\xD0\xB8\n", "", 0},
        {"the text in code page 866",
         {"cat", image, "CTИXИ", "--encoding", "cp866"},
         "\x8F\xE0\xA8\n",
         "",
         0},
        {"a diagnostic",
         {"cat", image, "НЕТ"},
         "",
         "agat: " + image + ": \xD0\x9D\xD0\x95\xD0\xA2: no such file\n",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult result = runProcess(AGAT_BINARY, c.arguments, "");
        EXPECT_EQ(result.output, c.output);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.exitStatus, c.status);
    }
}

}  // namespace

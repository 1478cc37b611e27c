// How names and titles of an image reach the terminal: distinct control codes stay distinct
// on a UTF-8 screen, and none is ever sent as itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agat_tool.h"
#include "host_encoding.h"
#include "host_file_names.h"
#include "memory_files.h"
#include "recording_streams.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// `agat ls disk.dsk` in-process on the image, with the terminal in the encoding given.
std::string listed(const Bytes& image, HostEncoding terminal) {
    MemoryDisk disk{image, {}, {}, 0, false, {}};
    MemoryFiles files(disk);
    RecordingStreams streams;
    const int status = AgatTool(files, streams, terminal, {"ls", "disk.dsk"}).run();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(streams.error, "");
    return streams.output;
}

TEST(ShownNames, LsShowsEachControlCodeOfANameAsItsPictureInUtf8AndAsAQuestionMarkInCp866) {
    // The Agat codes that are control codes on the PC: 0x87 BEL, 0x8A LF, 0x8D CR.
    const struct {
        const char* what;
        Bytes name;  // Agat codes: 0xC1 is A, 0xC2 B
        std::string utf8, cp866;
    } cases[] = {
        {"BEL",
         {0xC1, 0x87, 0xC2},
         "A\xE2\x90\x87"
         "B",
         "A?B"},  // A␇B
        {"LF",
         {0xC1, 0x8A, 0xC2},
         "A\xE2\x90\x8A"
         "B",
         "A?B"},  // A␊B
        {"CR",
         {0xC1, 0x8D, 0xC2},
         "A\xE2\x90\x8D"
         "B",
         "A?B"},  // A␍B
        {"all three", {0x87, 0x8A, 0x8D}, "\xE2\x90\x87\xE2\x90\x8A\xE2\x90\x8D", "???"},
        // A code with no PC character at all is a blank, never a byte below 0x20.
        {"Agat 0x01", {0xC1, 0x01, 0xC2}, "A B", "A B"},
        {"Cyrillic",
         {0xF0, 0xC1},
         "\xD0\x9F"
         "A",
         "\x8F"
         "A"},  // ПA
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VolumeBuilder builder;
        builder.entry(c.name, 0x00, {20, 1}, 1);  // its list free in the map, so not counted
        const Bytes image = builder.build();
        EXPECT_EQ(listed(image, HostEncoding::utf8()),
                  "title: \nT     1  " + c.utf8 + "\nfree: 527\n");
        EXPECT_EQ(listed(image, HostEncoding::cp866()),
                  "title: \nT     1  " + c.cp866 + "\nfree: 527\n");
    }
    // A title ends at CR, so only BEL and LF can be in one.
    VolumeBuilder titled;
    titled.title({0xC1, 0x87, 0x8A, 0xC2});
    EXPECT_EQ(listed(titled.build(), HostEncoding::utf8()),
              "title: A\xE2\x90\x87\xE2\x90\x8A"
              "B\nfree: 528\n");  // A␇␊B
    EXPECT_EQ(listed(titled.build(), HostEncoding::cp866()), "title: A??B\nfree: 528\n");
}

// The same for text that is code page 866 already, as check's findings are: every control
// code, 0x00-0x1F and 0x7F, has a picture of its own.
TEST(ShownNames, EveryControlCodeHasAPictureOfItsOwnInUtf8) {
    const struct {
        std::string cp866, utf8, cp866Shown;
    } cases[] = {
        {std::string(1, '\0'), "\xE2\x90\x80", std::string(1, '\0')},  // ␀
        {"\x01", "\xE2\x90\x81", "\x01"},                              // ␁
        {"\x07\x0A\x0D", "\xE2\x90\x87\xE2\x90\x8A\xE2\x90\x8D", "???"},
        {"\x1B[2J", "\xE2\x90\x9B[2J", "\x1B[2J"},        // ␛[2J
        {"\x1F", "\xE2\x90\x9F", "\x1F"},                 // ␟
        {"\x7F", "\xE2\x90\xA1", "\x7F"},                 // ␡
        {"~\x80\xF0", "~\xD0\x90\xD0\x81", "~\x80\xF0"},  // ~АЁ
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownName(HostEncoding::utf8(), c.cp866), c.utf8);
        EXPECT_EQ(shownName(HostEncoding::cp866(), c.cp866), c.cp866Shown);
    }
}

}  // namespace

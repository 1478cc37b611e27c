// agat ls --names, the listing the bash completion offers names from: one name a line as ls
// shows it, each file once, and only names that typed back find their file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agat_tool.h"
#include "host_encoding.h"
#include "memory_files.h"
#include "recording_streams.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// What one run leaves behind, held in strings of its own so that a test can compare them after the
// streams of that run are gone.
struct Outcome {
    int status;
    std::string output, error;
};

// `agat ARGUMENTS...` in-process, every image path naming `image`.
Outcome agat(const Bytes& image, HostEncoding terminal, std::vector<std::string> arguments,
             bool imageExists = true) {
    MemoryDisk disk{image, {}, {}, 0, false, {}};
    MemoryFiles files(disk);
    files.imageExists = imageExists;
    RecordingStreams streams;
    const int status = AgatTool(files, streams, terminal, std::move(arguments)).run();
    return {status, streams.output, streams.error};
}

// Bytes is another name for a std::vector, so this operator is found because its caller stands in
// the same namespace, not through the types of its arguments. The first operand is taken by value
// and grows into the result.
Bytes operator+(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const Bytes SOME_TEXT = agatCodes("HI");

TEST(LsNames, GivesEachFileOnceByTheNameALookupTakesAndLeavesOutNamesThatCannotBeTyped) {
    // Names are in Agat codes, listings in the terminal's encoding: 0xE4 comes out as the two
    // bytes D0 94 in UTF-8 and as the one byte 84 in code page 866. An expected string is broken
    // before an A because a hex escape takes in every hex digit after it, and A is one. KEPT
    // beside a name left out shows that the listing drops that name alone and does not stop or
    // come out empty.
    const struct {
        const char* what;
        std::vector<Bytes> names;  // text files in catalog order, Agat codes
        std::string utf8, cp866;   // the listing in each terminal encoding
    } cases[] = {
        {"one text", {agatCodes("LETTER")}, "LETTER\n", "LETTER\n"},
        {"a split text once, by the name that joins its parts",
         {agatCodes("NOTES0"), agatCodes("NOTES1"), agatCodes("NOTES2")},
         "NOTES\n",
         "NOTES\n"},
        {"two texts of one name once",
         {agatCodes("TWICE"), agatCodes("TWICE")},
         "TWICE\n",
         "TWICE\n"},
        {"blanks, quotes, a star, a question mark and a dollar as they are",
         {agatCodes(" MY 'NOTE\" *?$")},
         " MY 'NOTE\" *?$\n",
         " MY 'NOTE\" *?$\n"},
        // Д Ж П in the terminal's encoding, next to a Latin A.
        {"Cyrillic",
         {{0xE4, 0xF6, 0xF0, 0xC1}},
         "\xD0\x94\xD0\x96\xD0\x9F"
         "A\n",
         "\x84\x86\x8F"
         "A\n"},
        // BEL, LF and CR show as pictures or "?", which typed back name no file.
        {"a name with BEL left out", {{0xC1, 0x87, 0xC2}, agatCodes("KEPT")}, "KEPT\n", "KEPT\n"},
        {"a name with LF left out", {{0xC1, 0x8A, 0xC2}, agatCodes("KEPT")}, "KEPT\n", "KEPT\n"},
        {"a name with CR left out", {agatCodes("KEPT"), {0x8D}}, "KEPT\n", "KEPT\n"},
        // Agat 0x01 has no PC character and shows as a blank; "A B" typed is another name.
        {"a name shown with a blank it does not hold left out",
         {{0xC1, 0x01, 0xC2}, agatCodes("A B")},
         "A B\n",
         "A B\n"},
        {"no files, no lines", {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VolumeBuilder builder;
        builder.title(agatCodes("TITLE"));
        for (const Bytes& name : c.names) builder.textFile(name, SOME_TEXT);
        // One image serves both runs, so only the terminal's encoding can make the two listings
        // differ.
        const Bytes image = builder.build();
        const Outcome utf8 = agat(image, HostEncoding::utf8(), {"ls", "--names", "disk.dsk"});
        EXPECT_EQ(utf8.output, c.utf8);
        EXPECT_EQ(utf8.error, "");
        EXPECT_EQ(utf8.status, 0);
        const Outcome cp866 = agat(image, HostEncoding::cp866(), {"ls", "--names", "disk.dsk"});
        EXPECT_EQ(cp866.output, c.cp866);
        EXPECT_EQ(cp866.status, 0);
    }
}

// The files are added in the reverse of alphabetical order, so a listing that sorted its names
// would fail here just as one that dropped a type would.
TEST(LsNames, GivesEveryTypeLockedOrNotInCatalogOrder) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("TEXT"), SOME_TEXT);
    builder.textFile(agatCodes("PROGRAM"), SOME_TEXT, 0x02);  // a program, no text
    builder.textFile(agatCodes("LOCKED"), SOME_TEXT, 0x80);   // T, locked
    const Outcome run = agat(builder.build(), HostEncoding::utf8(), {"ls", "--names", "disk.dsk"});
    EXPECT_EQ(run.output, "TEXT\nPROGRAM\nLOCKED\n");
    EXPECT_EQ(run.status, 0);
}

TEST(LsNames, GivesTheVolumePartNamesOrBothOneAfterTheOtherWithoutHeadings) {
    VolumeBuilder first, second;
    first.textFile(agatCodes("FIRST"), SOME_TEXT);
    second.textFile(agatCodes("SECOND0"), SOME_TEXT);
    second.textFile(agatCodes("SECOND1"), SOME_TEXT);
    second.textFile(agatCodes("OTHER"), SOME_TEXT);
    // The second volume's bytes follow the first's directly, which makes them parts 1 and 2 of one
    // image. SECOND0 and SECOND1 are one split text, so part 2 gives two names for three entries.
    const Bytes image = first.build() + second.build();
    // The rows also vary how the options are written: the part as a word of its own or after an
    // equals sign, before or after --names, a global option ahead of ls, and -- ahead of the
    // image.
    const struct {
        std::vector<std::string> arguments;
        std::string output;
    } cases[] = {
        {{"ls", "--names", "--part", "2", "two.dsk"}, "SECOND\nOTHER\n"},
        {{"ls", "--part=1", "--names", "two.dsk"}, "FIRST\n"},
        {{"ls", "--names", "two.dsk"}, "FIRST\nSECOND\nOTHER\n"},
        {{"--wait", "0", "ls", "--names", "--part", "2", "--", "two.dsk"}, "SECOND\nOTHER\n"},
    };
    for (const auto& c : cases) {
        // The label takes the third argument, so a row needs at least three: {"ls", "--names",
        // "two.dsk"} just reaches index 2.
        SCOPED_TRACE(c.arguments.back() + " " + c.arguments[2]);
        const Outcome run = agat(image, HostEncoding::utf8(), c.arguments);
        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(run.error, "");
        EXPECT_EQ(run.status, 0);
    }
}

TEST(LsNames, SaysErrorsOnStandardErrorAsLsDoesAndNothingOnStandardOutput) {
    const Bytes image = VolumeBuilder().build();
    // The exit status tells the kinds of failure apart: 1 for an image that cannot be used, as
    // here and in the next run, 2 for options that do not go together, as in the loop below.
    const Outcome missing = agat(image, HostEncoding::utf8(), {"ls", "--names", "gone.dsk"}, false);
    EXPECT_EQ(missing.output, "");
    EXPECT_EQ(missing.error, "agat: gone.dsk: No such file or directory\n");
    EXPECT_EQ(missing.status, 1);

    const Outcome cut = agat(Bytes(1000, 0), HostEncoding::utf8(), {"ls", "--names", "cut.dsk"});
    EXPECT_EQ(cut.output, "");
    EXPECT_EQ(cut.error, "agat: cut.dsk: image too short: 1,000 bytes, a volume needs 143,360\n");
    EXPECT_EQ(cut.status, 1);

    for (const char* other : {"--json", "-l"}) {
        SCOPED_TRACE(other);
        const Outcome both =
            agat(image, HostEncoding::utf8(), {"ls", "--names", other, "disk.dsk"});
        EXPECT_EQ(both.output, "");
        EXPECT_EQ(both.error,
                  "agat: --names lists the names alone, without --json or -l\n"
                  "Try 'agat ls --help'.\n");
        EXPECT_EQ(both.status, 2);
    }
}

}  // namespace

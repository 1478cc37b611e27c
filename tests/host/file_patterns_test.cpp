// The * and ? of a command line, which Windows' shells hand to the program as typed: the
// host's expansion of them on real files, which operands of agat it expands, and agat.exe
// run as a user runs it.
#include "file_patterns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agat_tool.h"
#include "memory_files.h"
#include "process_runner.h"
#include "recording_streams.h"
#include "temp_dir.h"
#include "volume_builder.h"

namespace {

using Paths = std::vector<std::string>;

TEST(FilePatterns, OnWindowsAPatternStandsForTheMatchingFilesOfItsFolderElsewhereForItself) {
    TempDir dir;
    for (const char* name : {"a.dsk", "B.dsk", "c.txt"}) dir.write(name, {});
    makeFolder(dir.file("sub"));
    dir.write("sub/x.dsk", {});
    const std::string d = dir.path();
    const struct {
        std::string argument;
        Paths onWindows;
    } cases[] = {
        // Without regard to case, and sorted so: a before B.
        {d + "\\*.dsk", {d + "\\a.dsk", d + "\\B.dsk"}},
        {d + "\\*.DSK", {d + "\\a.dsk", d + "\\B.dsk"}},
        {d + "\\?.dsk", {d + "\\a.dsk", d + "\\B.dsk"}},
        // The folder part as typed.
        {d + "/*.txt", {d + "/c.txt"}},
        {d + "/sub\\*", {d + "/sub\\x.dsk"}},
        // Folders match too; "." and ".." never.
        {d + "\\*", {d + "\\a.dsk", d + "\\B.dsk", d + "\\c.txt", d + "\\sub"}},
        // Nothing matches, no pattern in the last part, or no pattern at all: as typed.
        {d + "\\none*.dsk", {d + "\\none*.dsk"}},
        {d + "\\nowhere\\*.dsk", {d + "\\nowhere\\*.dsk"}},
        {d + "\\s?b\\x.dsk", {d + "\\s?b\\x.dsk"}},
        {d + "\\a.dsk", {d + "\\a.dsk"}},
        {d + "\\missing.dsk", {d + "\\missing.dsk"}},
    };
    for (const auto& c : cases) {
        const Paths expected = programsRunOnWindows() ? c.onWindows : Paths{c.argument};
        EXPECT_EQ(expandFilePattern(c.argument), expected) << c.argument;
    }
}

std::string joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) line += " " + word;
    return line;
}

// In-process runs over files in memory, which tell what agat asked the host to expand.
TEST(AgatFileOperands, OnlyOperandsNamingHostFilesAreExpandedThoseAfterDoubleDashToo) {
    const struct {
        std::vector<std::string> arguments;
        Paths expanded;
    } cases[] = {
        {{"ls", "a*", "b?"}, {"a*", "b?"}},
        {{"ls", "-l", "--part", "2", "a*"}, {"a*"}},
        {{"check", "a*", "b*"}, {"a*", "b*"}},
        {{"cat", "i*", "LETT*", "N?TE"}, {"i*"}},
        {{"get", "i*", "LETT*", "-o", "o*"}, {"i*"}},
        {{"get", "--all", "i*", "j*", "-o", "o*"}, {"i*", "j*"}},
        {{"put", "i*", "f*", "g?"}, {"i*", "f*", "g?"}},
        {{"put", "i*", "f*", "--as", "N*"}, {"i*", "f*"}},
        {{"new", "i*", "--title", "T*"}, {"i*"}},
        {{"rm", "i*", "N*", "M?"}, {"i*"}},
        {{"mv", "i*", "OLD*", "NEW"}, {"i*"}},
        {{"lock", "i*", "N*"}, {"i*"}},
        {{"unlock", "i*", "N*"}, {"i*"}},
        {{"ls", "--", "-i*", "--part"}, {"-i*", "--part"}},
        {{"cat", "--", "-i*", "-N*"}, {"-i*"}},
        {{"--wait", "1", "ls", "a*"}, {"a*"}},
        {{"ls", "--help", "a*"}, {}},
        {{"ls", "--bad", "a*"}, {}},
    };
    for (const auto& c : cases) {
        MemoryDisk disk;
        disk.bytes = VolumeBuilder().build();
        MemoryFiles files(disk);
        RecordingStreams streams;
        AgatTool(files, streams, HostEncoding::utf8(), c.arguments).run();
        EXPECT_EQ(files.expanded, c.expanded) << joined(c.arguments);
    }
}

TEST(AgatFileOperands, EachFileAPatternStandsForIsWorkedOnInTurn) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("LETTER"), agatCodes("HI"));
    MemoryDisk disk;
    disk.bytes = builder.build();
    MemoryFiles files(disk);  // every image path names the one disk
    files.matches = {{"d\\*.dsk", {"d\\a.dsk", "d\\b.dsk"}}, {"LETT*", {"WRONG"}}};
    RecordingStreams listing;
    EXPECT_EQ(AgatTool(files, listing, HostEncoding::utf8(), {"ls", "d\\*.dsk"}).run(), 0);
    EXPECT_EQ(listing.output,
              "d\\a.dsk:\ntitle: \nT     1  LETTER\nfree: 526\n\n"
              "d\\b.dsk:\ntitle: \nT     1  LETTER\nfree: 526\n");
    RecordingStreams text;
    EXPECT_EQ(AgatTool(files, text, HostEncoding::utf8(), {"cat", "d\\a.dsk", "LETT*"}).run(), 0);
    EXPECT_EQ(text.output, "HI");
    EXPECT_EQ(text.error, "");
}

ProcessResult agat(const std::vector<std::string>& arguments, const ProcessOptions& options = {}) {
    return runProcess(AGAT_BINARY, arguments, "", options);
}

// The one diagnostic of a run about `operand`, from its ": ": empty when there is none.
std::string reasonFor(const ProcessResult& result, const std::string& operand) {
    const std::string subject = "agat: " + operand;
    const bool one = result.error.starts_with(subject + ": ") &&
                     result.error.find('\n') == result.error.size() - 1;
    return one ? result.error.substr(subject.size()) : "";
}

// agat.exe as cmd or PowerShell starts it, with the patterns as typed; elsewhere the
// same arguments reach agat only from a program that runs no shell, and name files as
// they are.
TEST(AgatFilePatterns, OnWindowsAgatExpandsThePatternsOfItsFileOperands) {
    TempDir dir;
    VolumeBuilder first;
    first.title(agatCodes("A"));
    first.textFile(agatCodes("LETTER"), agatCodes("HI"));
    dir.write("a.dsk", first.build());
    VolumeBuilder second;
    second.title(agatCodes("B"));
    dir.write("b.dsk", second.build());
    dir.write("LETTUCE", {});  // a host file that LETT* would match
    const std::string sep = programsRunOnWindows() ? "\\" : "/";
    const std::string d = dir.path() + sep;

    // A pattern that matches nothing is reported in the host's own words for a file that is
    // not there, or for a folder that is not.
    for (const std::string& missing : {std::string("none"), "nowhere" + sep + "x"}) {
        const std::string reason =
            reasonFor(agat({"ls", d + missing + ".dsk"}), d + missing + ".dsk");
        ASSERT_GT(reason.size(), 3u) << missing;
        const ProcessResult pattern = agat({"ls", d + missing + "*.dsk"});
        EXPECT_EQ(reasonFor(pattern, d + missing + "*.dsk"), reason);
        EXPECT_EQ(pattern.output, "");
        EXPECT_EQ(pattern.exitStatus, 1);
    }

    const ProcessResult both = agat({"ls", d + "*.dsk"});
    if (programsRunOnWindows()) {
        EXPECT_EQ(both.output, d + "a.dsk:\ntitle: A\nT     1  LETTER\nfree: 526\n\n" + d +
                                   "b.dsk:\ntitle: B\nfree: 528\n");
        EXPECT_EQ(both.error, "");
        EXPECT_EQ(both.exitStatus, 0);
    } else {
        // No shell ran: the argument names a file, which is not there.
        EXPECT_EQ(both.output, "");
        EXPECT_EQ(reasonFor(both, d + "*.dsk"),
                  reasonFor(agat({"ls", d + "none.dsk"}), d + "none.dsk"));
        EXPECT_EQ(both.exitStatus, 1);
    }

    // The names after the image are the catalog's, and LETT* agat's own pattern of them.
    const ProcessResult letter = agat({"cat", "a.dsk", "LETT*"}, inFolder(dir.path()));
    EXPECT_EQ(letter.output, "HI");
    EXPECT_EQ(letter.error, "");
    EXPECT_EQ(letter.exitStatus, 0);
}

}  // namespace

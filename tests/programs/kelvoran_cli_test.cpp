/*
 * Starts the built program as a separate process and compares its complete output, its exit status
 * and the files it leaves. A test writes an image into a temporary folder, passes the answers to
 * the prompts as standard input, and puts the expected screen together from BANNER, the prompts
 * and helloCatalog. Messages such as a missing image or an unknown name end with status 0, while
 * run-time errors end with their own code. The tests that depend on file permissions run the
 * program as another user and are skipped where that is not possible.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "expected_texts.h"
#include "process_runner.h"
#include "program_runners.h"
#include "temp_dir.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string PROMPT = " Enter file part (1/2):";

// The eight stored codes become nine bytes in the output file: 0x8D turns into CR LF, and the
// codes without bit 7 are small letters.
VolumeBuilder helloVolume(const std::string& title) {
    VolumeBuilder builder;
    builder.title(agatCodes(title));
    builder.textFile(agatCodes("HELLO"), {0xC8, 0xC9, 0x8D, 0x54, 0x48, 0x45, 0x52, 0x45});
    return builder;
}

// The catalog screen of helloVolume as a pipe receives it: no control sequence, text in the
// pipe's encoding.
std::string helloCatalog(const std::string& title) {
    // The name field is 30 wide, 5 letters and 25 blanks. The list and one data sector leave 528 -
    // 2 = 526 free blocks.
    return piped("   К А Т А Л О Г\r\n\r\n" + title + "\r\n" + "    T  001   HELLO" +
                 std::string(25, ' ') + "\r\n\r\n  Свободных блоков:526\r\n\r\n");
}

TEST(KelvoranCommandLine, WithoutArgumentsShowsTheUsage) {
    const ProcessResult result = kelvoran({});
    EXPECT_EQ(result.output,
              BANNER + " USAGE: Kelvoran.exe  <file name of Disk>  <Output path>\r\n");
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(KelvoranCommandLine, HelpAndVersionAnswerOnlyWhenTheyAreTheOnlyArgument) {
    // Both spellings count only as the sole argument; with a second argument beside it, such a
    // word is taken as the image name.
    for (const char* asked : {"--help", "-h"}) {
        const ProcessResult help = kelvoran({asked});
        EXPECT_TRUE(help.output.starts_with("Usage: Kelvoran IMAGE [OUTPUT-PREFIX]\r\n"))
            << help.output;
        EXPECT_EQ(help.exitStatus, 0);
    }
    const ProcessResult version = kelvoran({"--version"});
    EXPECT_EQ(version.output, "Kelvoran 1.0.0\r\n");
    EXPECT_EQ(version.exitStatus, 0);
    // Anything else keeps its meaning: an image named --help, reached as ./--help.
    const ProcessResult image = kelvoran({"./--help"});
    EXPECT_EQ(image.output, BANNER + "\a Can't opening file : ./--help\r\n");
    const ProcessResult twoArguments = kelvoran({"--version", "out/"});
    EXPECT_EQ(twoArguments.output, BANNER + "\a Can't opening file : --version\r\n");
}

TEST(KelvoranCommandLine, AnImageThatCannotBeOpenedIsNamedAsTyped) {
    TempDir dir;
    // The second path exists but is a folder, and it gets the same message as a missing file.
    for (const std::string& path : {std::string("нет такого.dsk"), dir.path()}) {
        const ProcessResult result = kelvoran({path, "out/"});
        EXPECT_EQ(result.output, BANNER + "\a Can't opening file : " + piped(path) + "\r\n");
        EXPECT_EQ(result.exitStatus, 0);
    }
}

TEST(KelvoranCommandLine, AReadOnlyImageCannotBeOpened) {
    if (const char* why = whyNoOtherUser()) GTEST_SKIP() << why;
    TempDir dir;
    // The other user must be able to enter the folder; otherwise the opening would fail for that
    // reason and not for the image's mode.
    chmod(dir.path().c_str(), 0755);
    const std::string image = dir.write("ro.dsk", helloVolume("RO").build());
    chmod(image.c_str(), 0444);
    // The image is opened for writing as well, so a file that can merely be read is refused. The
    // run needs an ordinary user, because root is not held back by the mode bits.
    const ProcessResult result = kelvoran({image}, "HELLO\n", asUser(unprivilegedUid()));
    EXPECT_EQ(result.output, BANNER + "\a Can't opening file : " + image + "\r\n");
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(KelvoranCommandLine, ExtractsAFileAsTheScreenShowsIt) {
    TempDir dir;
    const std::string image = dir.write("disk.dsk", helloVolume("WORK").build());
    // A third argument changes nothing. The second is a prefix of the output name, hence the slash
    // at its end.
    const ProcessResult result = kelvoran({image, dir.path() + "/", "ignored"}, "HELLO\n");
    // The typed name is in the output although the input is a pipe, so the program writes it
    // itself. No line end follows the last progress text.
    EXPECT_EQ(result.output, BANNER + helloCatalog("WORK") + " Enter Agat file name:HELLO\r\n" +
                                 " Processing...\r\n\r\n\r Complete 100%");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(readFileBytes(dir.file("HELLO.txt")),
              (Bytes{'H', 'I', '\r', '\n', 't', 'h', 'e', 'r', 'e'}));
}

TEST(KelvoranCommandLine, WithoutAnOutputPathTheFileGoesToTheCurrentDirectory) {
    TempDir dir;
    const std::string image = dir.write("disk.dsk", helloVolume("W").build());
    // The image name is relative too, so both files are looked for in the folder the program is
    // started in.
    const ProcessResult result = kelvoran({"disk.dsk"}, "HELLO\n", inFolder(dir.path()));
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(readFileBytes(dir.file("HELLO.txt")).size(), 9u);
}

// Windows refuses control characters and < > " | ? * in a file name, and opens a device for
// CON, LPT1 and the like in any folder; there the name made of what was typed follows its
// rules. Elsewhere it is what was typed.
TEST(KelvoranCommandLine, OnWindowsANameWindowsRefusesIsMadeOneItTakes) {
    // Entry is the name stored on the volume and typed the answer at the prompt; they differ where
    // a tab stands for a blank.
    const struct {
        std::string entry, typed, fileOnWindows, file;
    } cases[] = {
        {"CON", "CON", "CON_.txt", "CON.txt"},
        {"LPT1", "LPT1", "LPT1_.txt", "LPT1.txt"},
        {"A B", "A\tB", "A_B.txt", "A\tB.txt"},  // a control character is looked up as a blank
        {"A<B", "A<B", "A_B.txt", "A<B.txt"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        VolumeBuilder builder;
        builder.textFile(agatCodes(c.entry), {0xC8, 0xC9});
        const Bytes bytes = builder.build();
        const std::string image = dir.write("disk.dsk", bytes);
        const ProcessResult result = kelvoran({image, dir.path() + "/"}, c.typed + "\n");
        EXPECT_TRUE(result.output.ends_with(" Processing...\r\n\r\n\r Complete 100%"))
            << result.output;
        EXPECT_EQ(result.exitStatus, 0);
        const std::string file = programsRunOnWindows() ? c.fileOnWindows : c.file;
        // The whole folder is compared, which also shows that the image is unchanged and that no
        // file with another name was made.
        const std::map<std::string, std::string> expected = {
            {"disk.dsk", std::string(bytes.begin(), bytes.end())}, {file, "HI"}};
        EXPECT_EQ(folderFiles(dir.path()), expected) << c.typed;
    }
}

TEST(KelvoranCommandLine, AnUnknownNameIsNotFound) {
    TempDir dir;
    const std::string image = dir.write("disk.dsk", helloVolume("W").build());
    // Small letters do not match the stored capitals, so the search tells the two cases apart.
    const ProcessResult result = kelvoran({image, dir.path() + "/"}, "hello\n");
    EXPECT_EQ(result.output, BANNER + helloCatalog("W") + " Enter Agat file name:hello\r\n" +
                                 "\a File Not Found\r\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_FALSE(fileExists(dir.file("hello.txt")));
}

TEST(KelvoranCommandLine, TheImagePartIsAskedUntilTheAnswerIsOneOrTwo) {
    TempDir dir;
    // The first volume is blank, so HELLO can come only from the second one, which starts right
    // after it.
    Bytes image = VolumeBuilder().build();
    const Bytes second = helloVolume("TWO").build();
    image.insert(image.end(), second.begin(), second.end());
    const std::string path = dir.write("two.dsk", image);
    const ProcessResult result = kelvoran({path, dir.path() + "/"}, "0\n\n3\n-1\n2\nHELLO\n");
    // The empty line brings no new prompt: reading the number goes on to the next line and finds
    // 3. The numbers 0, 3 and -1 are refused and asked again.
    EXPECT_EQ(result.output, BANNER + PROMPT + "0\r\n" + PROMPT + "\r\n3\r\n" + PROMPT + "-1\r\n" +
                                 PROMPT + "2\r\n" + helloCatalog("TWO") +
                                 " Enter Agat file name:HELLO\r\n" +
                                 " Processing...\r\n\r\n\r Complete 100%");
    EXPECT_EQ(readFileBytes(dir.file("HELLO.txt")).size(), 9u);
}

struct FailureCase {
    const char* name;
    // Length of the image in records of 256 bytes; one volume has 560.
    std::size_t records;
    const char* input;
    std::string expectedAfterBanner;
    int exitStatus;
};

void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

class KelvoranRunTimeError : public testing::TestWithParam<FailureCase> {};

TEST_P(KelvoranRunTimeError, IsReportedOnStandardOutputWithItsCode) {
    TempDir dir;
    Bytes image = helloVolume("X").build();
    // Cuts the volume or lengthens it with zeros, depending on the case.
    image.resize(GetParam().records * 256, 0);
    const std::string path = dir.write("disk.dsk", image);
    const ProcessResult result = kelvoran({path, dir.path() + "/"}, GetParam().input);
    EXPECT_EQ(result.output, BANNER + GetParam().expectedAfterBanner);
    EXPECT_EQ(result.exitStatus, GetParam().exitStatus);
}

// 561 records are one more than a volume, enough for the question about the part. With 600, the
// second part would have its volume table at record 560 + 272 = 832, past the end. With 272, the
// last record is 271, just before the table of the first volume.
INSTANTIATE_TEST_SUITE_P(
    Cases, KelvoranRunTimeError,
    testing::Values(FailureCase{"NotANumber", 561, "abc\n",
                                PROMPT + "abc\r\nRuntime error 106 at readInteger.\r\n", 106},
                    FailureCase{"EndOfInput", 561, "",
                                PROMPT + "\r\nRuntime error 106 at readInteger.\r\n", 106},
                    FailureCase{"SecondPartTooShort", 600, "2\n",
                                PROMPT + "2\r\nRuntime error 100 at readSector.\r\n", 100},
                    FailureCase{"NoVolumeTable", 272, "", "Runtime error 100 at readSector.\r\n",
                                100}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string NAME_TYPED = " Enter Agat file name:HELLO\r\n";

TEST(KelvoranCommandLine, OutputInAMissingFolderEndsWithPathNotFound) {
    TempDir dir;
    const std::string image = dir.write("disk.dsk", helloVolume("W").build());
    // The catalog and the name prompt come first, since the output file is created after the name
    // is known. The code is printed with three digits, but the exit status is plain 3.
    ProcessResult missing = kelvoran({image, dir.file("missing/")}, "HELLO\n");
    EXPECT_EQ(missing.output,
              BANNER + helloCatalog("W") + NAME_TYPED + "Runtime error 003 at createFile.\r\n");
    EXPECT_EQ(missing.exitStatus, 3);
}

TEST(KelvoranCommandLine, OutputInAFolderWithoutWriteAccessEndsWithAccessDenied) {
    if (const char* why = whyNoOtherUser()) GTEST_SKIP() << why;
    TempDir dir;
    chmod(dir.path().c_str(), 0755);
    const std::string image = dir.write("disk.dsk", helloVolume("W").build());
    // The other user needs write access to the image, or the run would stop at the opening, before
    // it reaches the locked folder.
    chmod(image.c_str(), 0666);
    const std::string locked = dir.file("locked");
    makeFolder(locked);
    // Reading and entering stay allowed, so creating the file is the step that fails.
    chmod(locked.c_str(), 0555);
    ProcessResult denied = kelvoran({image, locked + "/"}, "HELLO\n", asUser(unprivilegedUid()));
    EXPECT_EQ(denied.output,
              BANNER + helloCatalog("W") + NAME_TYPED + "Runtime error 005 at createFile.\r\n");
    EXPECT_EQ(denied.exitStatus, 5);
}

}  // namespace

// The real programs under a file size limit, as a shell's ulimit -f sets it: SIGXFSZ is at
// its default when each starts, so a run that did not ignore it itself would be ended by it
// (status 153 from a shell), leaving a temporary or half-made file behind. Each must report
// the write that failed as it reports a full disk and clean up what it made.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "expected_texts.h"
#include "process_runner.h"
#include "program_runners.h"
#include "temp_dir.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Files = std::map<std::string, std::string>;

// One track of a new image fits, the second does not; so does no sector of an image past
// track 0, and no more than 4,096 bytes of an output.
constexpr long LIMIT = 4096;

const std::string A_TEXT(20000, 'A');  // LONG on the image, 79 sectors
const std::string B_TEXT(5000, 'B');   // TEXT.TXT, to be imported

Bytes imageWithLong() {
    VolumeBuilder builder;
    builder.textFile(agatCodes("LONG"), Bytes(A_TEXT.size(), 0xC1));  // "A" in Agat codes
    return builder.build();
}

std::string stringOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

const std::string CREATION_PROMPT =
    BANNER + "\a Can't opening file : new.dsk\r\n Create new file (Y/N)?Y\r\n";

// Splits a command line at its blanks.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    for (std::size_t start = 0; start <= line.size();) {
        const std::size_t blank = std::min(line.find(' ', start), line.size());
        words.push_back(line.substr(start, blank - start));
        start = blank + 1;
    }
    return words;
}

struct LimitedRun {
    const char* program;
    const char* arguments;  // blank-separated, paths relative to the run's folder
    const char* input;
    int status;
    std::string output;  // the end of standard output; cat's goes to the file cat.out
    std::string error;
    // The one file the run leaves besides disk.dsk and TEXT.TXT, which stay as they were:
    // an output that holds the 4,096 bytes that fitted; null when there is none.
    const char* cutShort;
};

TEST(FileSizeLimit, EachProgramReportsTheWriteThatFailsAndLeavesNoTemporaryOrPartialFile) {
    if (const char* why = whyNoFileSizeLimit()) GTEST_SKIP() << why;
    const LimitedRun runs[] = {
        {AGAT_BINARY, "cat disk.dsk LONG", "", 1, "", "agat: standard output: File too large\n",
         "cat.out"},
        {AGAT_BINARY, "get disk.dsk LONG", "", 1, "", "agat: ./LONG: File too large\n", nullptr},
        {AGAT_BINARY, "put disk.dsk TEXT.TXT", "", 1, "",
         "agat: disk.dsk: write failed at one of 21 sectors from track 6 sector 14: File too "
         "large\n",
         nullptr},
        {AGAT_BINARY, "put --create new.dsk TEXT.TXT", "", 1, "",
         "agat: new.dsk: cannot be written whole; nothing is left of it\n", nullptr},
        {AGAT_BINARY, "new new.dsk", "", 1, "",
         "agat: new.dsk: cannot be written whole; nothing is left of it\n", nullptr},
        {KELVORAN_BINARY, "disk.dsk ./", "LONG\n", 101, "Runtime error 101 at writeFile.\r\n", "",
         "LONG.txt"},
        {TIRMAXOL_BINARY, "disk.dsk TEXT.TXT", "", 101,
         "\r Complete 97%Runtime error 101 at writeSector.\r\n", "", nullptr},
        {TIRMAXOL_BINARY, "new.dsk TEXT.TXT", "Y\n", 0,
         CREATION_PROMPT + "\r\n Formating...\r\n\r Complete 0%\r\n Format error\r\n", "", nullptr},
    };
    const Bytes image = imageWithLong();
    for (const LimitedRun& run : runs) {
        SCOPED_TRACE(std::string(run.program) + " " + run.arguments);
        TempDir dir;
        dir.write("disk.dsk", image);
        dir.write("TEXT.TXT", Bytes(B_TEXT.begin(), B_TEXT.end()));
        const std::vector<std::string> arguments = wordsOf(run.arguments);
        ProcessOptions options = inFolder(dir.path());
        options.fileSizeLimit = LIMIT;
        if (arguments.front() == "cat") options.standardOutputPath = dir.file("cat.out");

        const ProcessResult result = runProcess(run.program, arguments, run.input, options);
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.exitStatus, run.status);
        EXPECT_TRUE(result.output.ends_with(run.output)) << result.output;
        EXPECT_EQ(result.error, run.error);
        Files expected{{"disk.dsk", stringOf(image)}, {"TEXT.TXT", B_TEXT}};
        if (run.cutShort) expected[run.cutShort] = std::string(4096, 'A');
        EXPECT_EQ(folderFiles(dir.path()), expected);
    }
}

}  // namespace

// Flushes that fail or that the medium does not give, through the real programs under
// strace's fault injection: a failed flush is a failed write, a missing one is said once and
// the run goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runners.h"
#include "program_runs.h"
#include "temp_dir.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string withPath(std::string text, const std::string& word, const std::string& path) {
    if (const auto at = text.find(word); at != std::string::npos)
        text.replace(at, word.size(), path);
    return text;
}

TEST(Flush, AFailedFlushIsAFailedWriteAndAMissingOneIsSaidOnce) {
    if (const char* why = whyNoTracedRuns()) GTEST_SKIP() << why;
    const struct {
        const char* what;
        std::string program;
        std::vector<std::string> arguments;  // the image and the text follow
        const char* injection;
        int status;
        std::string output;  // TEXT stands for the text's path
        std::string error;   // IMAGE for the image's
    } cases[] = {
        {"agat put, the flush fails",
         AGAT_BINARY,
         {"put"},
         "error=EIO",
         1,
         "",
         "agat: IMAGE: flush failed: Input/output error\n"},
        {"agat put, no flush given",
         AGAT_BINARY,
         {"put"},
         "error=EINVAL",
         0,
         "",
         "agat: IMAGE: the file system gives no flush, so a power cut may lose what was "
         "written\n"},
        {"Tirmaxol, the flush fails",
         TIRMAXOL_BINARY,
         {},
         "error=EIO",
         101,
         "\r\n \r\n\r\n Processing...\r\nRuntime error 101 at syncImage.\r\n",
         ""},
        {"Tirmaxol, no flush given",
         TIRMAXOL_BINARY,
         {},
         "error=EINVAL",
         0,
         "\r\n \r\n\r\n Processing...\r\n\r Complete 100%\r\n File TEXT Split to 1 parts\r\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
        const std::string text = dir.write("TEXT", Bytes{'H', 'I'});
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(image);
        arguments.push_back(text);
        const ProcessResult result =
            runProgram(underStrace({c.program, arguments, ""}, "fdatasync", c.injection));
        EXPECT_EQ(result.exitStatus, c.status) << result.error;
        EXPECT_EQ(result.output, withPath(c.output, "TEXT", text));
        EXPECT_EQ(result.error, withPath(c.error, "IMAGE", image));
    }
}

}  // namespace

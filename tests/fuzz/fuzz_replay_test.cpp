/*
 * Runs the fuzzers' functions over stored files, so that an ordinary test run notices a promise
 * broken again. make_seeds first fills three fresh folders; then each of them, and its counterpart
 * under REGRESSIONS, goes to the function that reads its input format. One count runs through all
 * the calls to show that files were really found.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz_runs.h"
#include "process_runner.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Every seed of the fuzzers and every finding kept from them, run once more: each must
// keep the promises the fuzzers check.
void replayFolder(const fs::path& folder, std::string (*run)(const std::uint8_t*, std::size_t),
                  std::size_t& replayed) {
    // A missing folder is passed over and adds nothing to the count.
    if (!fs::is_directory(folder)) return;
    for (const auto& file : fs::directory_iterator(folder)) {
        const std::vector<std::uint8_t> bytes = readFileBytes(file.path().string());
        EXPECT_EQ(run(bytes.data(), bytes.size()), "") << file.path();
        ++replayed;
    }
}

TEST(FuzzReplay, SeedsAndKeptFindingsRunClean) {
    TempDir dir;
    const fs::path seeds(dir.path());
    fs::create_directories(seeds / "extract");
    fs::create_directories(seeds / "import");
    fs::create_directories(seeds / "agat");
    ASSERT_EQ(runProcess(MAKE_SEEDS_BINARY,
                         {(seeds / "extract").string(), (seeds / "import").string(),
                          (seeds / "agat").string()},
                         "")
                  .exitStatus,
              0);
    std::size_t replayed = 0;
    replayFolder(seeds / "extract", fuzzExtraction, replayed);
    replayFolder(seeds / "import", fuzzImport, replayed);
    replayFolder(seeds / "agat", fuzzAgat, replayed);
    replayFolder(fs::path(REGRESSIONS) / "extract", fuzzExtraction, replayed);
    replayFolder(fs::path(REGRESSIONS) / "import", fuzzImport, replayed);
    replayFolder(fs::path(REGRESSIONS) / "agat", fuzzAgat, replayed);
    // make_seeds alone writes 16 files, so this fails when the folders were empty or not found,
    // where the loops would have checked nothing.
    EXPECT_GE(replayed, 10u);
}

}  // namespace

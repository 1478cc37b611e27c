// A new image (agat new, agat put --create, Tirmaxol's formatter) is written under a
// temporary name beside its path and takes the path only once whole, never over a file
// that appeared there meanwhile; a failure deletes the temporary file, so no run ever sees a
// half-made image and none is left behind.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "agat_tool.h"
#include "expected_blank_image.h"
#include "expected_texts.h"
#include "image_compare.h"
#include "image_formatter.h"
#include "importer.h"
#include "memory_files.h"
#include "process_runner.h"
#include "program_runners.h"
#include "program_runs.h"
#include "recording_console.h"
#include "recording_streams.h"
#include "system_files.h"
#include "temp_dir.h"
#include "volume_builder.h"
#include "volume_checker.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Files = std::map<std::string, std::string>;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Whether `name` is one of the temporary names made for new.dsk: ".new.dsk.PID-N.tmp".
bool isTemporaryOfNewDsk(const std::string& name) {
    return name.starts_with(".new.dsk.") && name.ends_with(".tmp");
}

// The host's new image on real files: nothing at the path while it is written, and what is
// there once it is finished, when a file appears there meanwhile, and when it is dropped.
TEST(SystemNewImage, AppearsOnlyWholeAndNeverOverAFileThatAppeared) {
    enum class End { finished, discarded, dropped };
    const struct {
        const char* what;
        const char* appearing;  // a file another program makes at the path meanwhile
        End end;
        bool placed;
        Files after;
    } cases[] = {
        {"finished", nullptr, End::finished, true, {{"new.dsk", "IMAGE"}}},
        {"a file appears meanwhile", "theirs", End::finished, false, {{"new.dsk", "theirs"}}},
        {"discarded", nullptr, End::discarded, false, {}},
        {"dropped unfinished", nullptr, End::dropped, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SystemFiles files;
        std::string why;
        bool taken = true;
        {
            const auto file = files.createNewImage(dir.file("new.dsk"), why, taken);
            ASSERT_NE(file, nullptr) << why;
            EXPECT_FALSE(taken);
            EXPECT_TRUE(file->writeAt(3, bytesOf("GE")));
            EXPECT_TRUE(file->writeAt(0, bytesOf("IMA")));
            // Only the temporary file, holding what was written, until finished.
            const Files during = folderFiles(dir.path());
            ASSERT_EQ(during.size(), 1u);
            EXPECT_TRUE(isTemporaryOfNewDsk(during.begin()->first)) << during.begin()->first;
            EXPECT_EQ(during.begin()->second, "IMAGE");
            if (c.appearing) dir.write("new.dsk", bytesOf(c.appearing));
            if (c.end == End::finished) {
                EXPECT_EQ(file->finish(why, taken, NewImageFlushes::on), c.placed);
                EXPECT_EQ(taken, !c.placed);
                EXPECT_EQ(why.empty(), c.placed) << why;
            }
            if (c.end == End::discarded) file->discard();
        }
        EXPECT_EQ(folderFiles(dir.path()), c.after);  // and no temporary file
    }
}

TEST(SystemNewImage, AFileAtThePathIsTakenAndAMissingFolderRefusedAndNothingIsMade) {
    TempDir dir;
    dir.write("old.dsk", bytesOf("old"));
    SystemFiles files;
    const struct {
        const char* path;
        bool taken;
    } cases[] = {{"old.dsk", true}, {"missing/new.dsk", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        bool taken = !c.taken;
        EXPECT_EQ(files.createNewImage(dir.file(c.path), why, taken), nullptr);
        EXPECT_EQ(taken, c.taken);
        EXPECT_NE(why, "");
        EXPECT_EQ(folderFiles(dir.path()), (Files{{"old.dsk", "old"}}));
    }
}

// Another run's image: LETTER, "HI".
Bytes theirImage() {
    VolumeBuilder builder;
    builder.textFile(agatCodes("LETTER"), agatCodes("HI"));
    return builder.build();
}

// The texts stored on a volume, in catalog order.
std::vector<Bytes> textsOn(const Bytes& image) {
    std::vector<Bytes> texts;
    for (const CatalogFile& file : listFiles(image)) texts.push_back(file.text);
    return texts;
}

// In memory, another run's image appears at the path while this one is written: this one
// is dropped, and the run goes on with that image as if it had been there.
TEST(NewImageAppearing, TheFormatterSaysSoAndTheImporterStoresIntoTheImageThatAppeared) {
    MemoryDisk disk{};
    MemoryFiles files(disk, {'O', 'K'});
    files.imageExists = false;
    files.imageAppearing = theirImage();
    RecordingConsole console;
    EXPECT_EQ(formatImage(console, files, "new.dsk"), FormatOutcome::appeared);
    EXPECT_EQ(console.text(), "\r\n Formating...\r\n" + FORMAT_PROGRESS + "\r\n");
    EXPECT_TRUE(sameImage(theirImage(), disk.bytes));
    EXPECT_EQ(files.discarded, std::vector<std::string>{"new.dsk"});

    MemoryDisk importing{};
    MemoryFiles imported(importing, {'O', 'K'});
    imported.imageExists = false;
    imported.imageAppearing = theirImage();
    RecordingConsole run({"y"});
    EXPECT_EQ(Importer(run, imported, {"new.dsk", "NOTE.TXT"}).run(), 0);
    EXPECT_EQ(run.text(), BANNER +
                              "\a Can't opening file : new.dsk\r\n Create new file (Y/N)?y\r\n"
                              "\r\n Formating...\r\n" +
                              FORMAT_PROGRESS +
                              "\r\n Processing...\r\n\r Complete 100%\r\n"
                              " File NOTE.TXT Split to 1 parts\r\n");
    EXPECT_EQ(textsOn(importing.bytes), (std::vector<Bytes>{agatCodes("HI"), agatCodes("OK")}));
    EXPECT_TRUE(checkVolume(importing.bytes).empty());
}

TEST(NewImageAppearing, AgatNewRefusesItAndPutCreateStoresIntoIt) {
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string error;
        std::vector<Bytes> texts;
    } runs[] = {
        {{"new", "new.dsk"}, 1, "agat: new.dsk: File exists\n", {agatCodes("HI")}},
        {{"put", "--create", "new.dsk", "NOTE.TXT"}, 0, "", {agatCodes("HI"), agatCodes("OK")}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.arguments.front());
        MemoryDisk disk{};
        MemoryFiles files(disk, {'O', 'K'});
        files.imageExists = false;
        files.imageAppearing = theirImage();
        RecordingStreams streams;
        EXPECT_EQ(AgatTool(files, streams, HostEncoding::utf8(), run.arguments).run(), run.status);
        EXPECT_EQ(streams.error, run.error);
        EXPECT_EQ(textsOn(disk.bytes), run.texts);
        EXPECT_EQ(files.discarded, std::vector<std::string>{"new.dsk"});
    }
}

// Written whole, but the close says the tracks were not kept, or the host refuses the path.
TEST(NewImageAppearing, AgatSaysWhyAnImageThatCannotTakeItsPathIsNotMade) {
    for (const char* subcommand : {"new", "put"}) {
        SCOPED_TRACE(subcommand);
        MemoryDisk disk{};
        MemoryFiles files(disk, {'O', 'K'});
        files.imageExists = false;
        files.finishFails = true;
        RecordingStreams streams;
        const std::vector<std::string> arguments =
            subcommand == std::string("new")
                ? std::vector<std::string>{"new", "new.dsk"}
                : std::vector<std::string>{"put", "--create", "new.dsk", "NOTE.TXT"};
        EXPECT_EQ(AgatTool(files, streams, HostEncoding::utf8(), arguments).run(), 1);
        EXPECT_EQ(streams.error,
                  "agat: new.dsk: cannot be written whole: Input/output error; nothing is left "
                  "of it\n");
        EXPECT_FALSE(files.imageExists);
        EXPECT_TRUE(disk.bytes.empty());
    }
}

// What a run leaves beside TEXT.TXT: nothing (no image, no temporary file), or new.dsk, the
// blank volume or the volume with TEXT.TXT imported.
enum class Left { nothing, blankImage, importedImage };

// The real programs, with a call failing under strace.
struct TracedRun {
    const char* program;
    std::vector<std::string> arguments;  // relative to the run's folder
    const char* input;
    const char* call;
    const char* injection;
    int status;
    std::string outputEnd;
    std::string error;
    Left left;
};

void expectTracedRun(const TracedRun& run) {
    const ProgramRun untraced{run.program, run.arguments, run.input};
    SCOPED_TRACE(describe(untraced) + " with " + run.call + " " + run.injection);
    TempDir dir;
    dir.write("TEXT.TXT", bytesOf("OK"));
    const ProgramRun traced = underStrace(untraced, run.call, run.injection);
    const ProcessResult result =
        runProcess(traced.program, traced.arguments, traced.input, inFolder(dir.path()));
    EXPECT_EQ(result.exitStatus, run.status);
    EXPECT_TRUE(result.output.ends_with(run.outputEnd)) << result.output;
    EXPECT_EQ(result.error, run.error);
    Files after = folderFiles(dir.path());
    EXPECT_EQ(after["TEXT.TXT"], "OK");
    after.erase("TEXT.TXT");
    if (run.left == Left::nothing) {
        EXPECT_EQ(after, Files{});
        return;
    }
    ASSERT_EQ(after.size(), 1u);
    const Bytes image = bytesOf(after["new.dsk"]);
    if (run.left == Left::blankImage) {
        EXPECT_TRUE(sameImage(expectedBlankImage(), image));
    }
    if (run.left == Left::importedImage) {
        EXPECT_EQ(textsOn(image), std::vector<Bytes>{agatCodes("OK")});
        EXPECT_TRUE(checkVolume(image).empty());
    }
}

const std::string CREATION_PROMPT =
    BANNER + "\a Can't opening file : new.dsk\r\n Create new file (Y/N)?y\r\n";

// The formatter's 36th write is the catalog track, written again after the 35 zero tracks:
// the run-time error as ever, but the volume without its catalog never takes the path.
TEST(NewImageTraced, AFailedCatalogTrackIsError101AndLeavesNoFile) {
    if (const char* why = whyNoTracedRuns()) GTEST_SKIP() << why;
    expectTracedRun({TIRMAXOL_BINARY,
                     {"new.dsk", "TEXT.TXT"},
                     "y\n",
                     "pwrite64",
                     "error=ENOSPC:when=36",
                     101,
                     CREATION_PROMPT + "\r\n Formating...\r\n" + FORMAT_PROGRESS +
                         "Runtime error 101 at formatImage.\r\n",
                     "",
                     Left::nothing});
}

// Where the file system has no hard links, or makes none here, the image takes its path by a
// rename after a last look; a link() that says the path is taken is a file that appeared.
TEST(NewImageTraced, WithoutLinksTheImageIsMovedIntoPlaceAndATakenPathIsAFileThatAppeared) {
    if (const char* why = whyNoTracedRuns()) GTEST_SKIP() << why;
    const TracedRun runs[] = {
        {AGAT_BINARY,
         {"new", "new.dsk"},
         "",
         "link,linkat",
         "error=EPERM",
         0,
         "",
         "",
         Left::blankImage},
        {AGAT_BINARY,
         {"new", "new.dsk"},
         "",
         "link,linkat",
         "error=EOPNOTSUPP",
         0,
         "",
         "",
         Left::blankImage},
        {AGAT_BINARY,
         {"new", "new.dsk"},
         "",
         "link,linkat",
         "error=ENOSYS",
         0,
         "",
         "",
         Left::blankImage},
        {AGAT_BINARY,
         {"new", "new.dsk"},
         "",
         "link,linkat",
         "error=EXDEV",
         0,
         "",
         "",
         Left::blankImage},
        {TIRMAXOL_BINARY,
         {"new.dsk", "TEXT.TXT"},
         "y\n",
         "link,linkat",
         "error=EPERM",
         0,
         " File TEXT.TXT Split to 1 parts\r\n",
         "",
         Left::importedImage},
        {AGAT_BINARY,
         {"new", "new.dsk"},
         "",
         "link,linkat",
         "error=EEXIST",
         1,
         "",
         "agat: new.dsk: File exists\n",
         Left::nothing},
    };
    for (const TracedRun& run : runs) expectTracedRun(run);
}

}  // namespace

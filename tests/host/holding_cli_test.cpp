// The programs hold the image they work on, so that runs started together take turns: a
// writer holds it exclusively from before its read of the volume to its last write, a reader
// shared while it reads it. These tests start the real programs beside one another and
// beside a hold of the test's own, taken through the host as a program takes it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "expected_texts.h"
#include "host_file.h"
#include "image_compare.h"
#include "process_runner.h"
#include "program_runners.h"
#include "program_runs.h"
#include "stored_texts.h"
#include "temp_dir.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

std::string stringOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// What agat says of an image another program holds, when the wait for it is over.
std::string heldMessage(const std::string& image) {
    return "agat: " + image + ": held by another program\n";
}

// What agat said besides the line a run that waited more than a second for a hold writes:
// among programs that run together, any may have waited.
std::string besideWaiting(const std::string& error) {
    std::string kept;
    std::size_t start = 0;
    while (start < error.size()) {
        const std::size_t end = std::min(error.find('\n', start), error.size() - 1) + 1;
        const std::string line = error.substr(start, end - start);
        if (!line.ends_with(": waiting for another program\n")) kept += line;
        start = end;
    }
    return kept;
}

// A hold of the test's own on an image, as another program would have it.
class TestHold {
  public:
    TestHold(const std::string& path, HoldKind kind) {
        int error = 0;
        file_ = HostFile::openExisting(path, error);
        if (file_.isOpen()) outcome_ = file_.tryHold(kind);
    }
    bool held() const { return outcome_ == HoldOutcome::held; }
    // Closing the file lets go of the hold, as a program's end does.
    void letGo() { file_.close(); }

  private:
    HostFile file_;
    HoldOutcome outcome_ = HoldOutcome::unsupported;
};

std::string writeText(const TempDir& dir, const StoredText& text) {
    return dir.write(text.fileName(), bytesOf(text.text));
}

// A listing that names exactly the texts given, each whole, and their sectors as free no
// more.
void expectListingOfExactly(const std::string& image, const std::vector<StoredText>& texts) {
    const ProcessResult ls = agat({"ls", image});
    EXPECT_EQ(ls.exitStatus, 0);
    EXPECT_EQ(ls.error, "");
    const Listing listing = listingOf(ls.output);
    for (const std::string& problem : listingProblems(listing, texts)) {
        ADD_FAILURE() << problem << " in\n" << ls.output;
    }
    std::size_t entries = 0;
    unsigned used = 0;
    for (const StoredText& text : texts) {
        entries += text.parts();
        used += sectorsTaken(text.text.size());
    }
    EXPECT_EQ(listing.sectors.size(), entries) << ls.output;
    EXPECT_EQ(listing.free, FREE_ON_BLANK - used) << ls.output;
}

void expectCheckedClean(const std::string& image) {
    const ProcessResult check = agat({"check", image});
    EXPECT_EQ(check.exitStatus, 0);
    EXPECT_EQ(check.output, "");
    EXPECT_EQ(check.error, "");
}

// The files a folder holds, by name, with their bytes.
std::map<std::string, std::string> filesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        files[file.path().filename().string()] = stringOf(readFileBytes(file.path().string()));
    }
    return files;
}

// `agat get --all` gives back each text whole under its name, in UTF-8 with LF as stored,
// and nothing else.
void expectGetGivesBackExactly(const std::string& image, const std::string& folder,
                               const std::vector<StoredText>& texts) {
    const ProcessResult get = agat({"get", "--all", image, "-o", folder});
    EXPECT_EQ(get.exitStatus, 0);
    EXPECT_EQ(get.error, "");
    std::map<std::string, std::string> expected;
    for (const StoredText& text : texts) expected[text.name] = text.text;
    EXPECT_TRUE(filesIn(folder) == expected) << "get --all did not give back the texts stored";
}

std::string withCrLf(const std::string& text) {
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

// The extractor's file of an entry typed as its name: the dots made "_", cut to 8 characters.
std::string extractedFileName(const std::string& entry) {
    std::string name = entry.substr(0, 8);
    for (char& c : name) c = c == '.' ? '_' : c;
    return name + ".txt";
}

// Every part of every text extracted by the real extractor, all at once, into a folder of
// their own: each as stored, in code page 866 with CR LF line ends (ASCII stays as it is).
void expectExtractorGivesBackEveryPart(const std::string& image, const std::string& folder,
                                       const std::vector<StoredText>& texts) {
    std::vector<ProgramRun> runs;
    std::vector<std::string> expected;
    for (const StoredText& text : texts) {
        for (std::size_t part = 0; part < text.parts(); ++part) {
            runs.push_back({KELVORAN_BINARY, {image, folder + "/"}, text.entry(part) + "\n"});
            expected.push_back(withCrLf(text.text.substr(part * PART_CHARACTERS, PART_CHARACTERS)));
        }
    }
    const std::vector<ProcessResult> results = runTogether(runs);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string entry = runs[i].input.substr(0, runs[i].input.size() - 1);
        EXPECT_EQ(results[i].exitStatus, 0) << entry;
        EXPECT_TRUE(results[i].output.ends_with(" Complete 100%")) << entry;
        const std::string file = folder + "/" + extractedFileName(entry);
        EXPECT_TRUE(fileExists(file) && stringOf(readFileBytes(file)) == expected[i])
            << entry << " was not extracted as stored";
    }
}

// A volume with the text HELLO ("HI", a line end, "there").
Bytes helloVolume() {
    VolumeBuilder builder;
    builder.title(agatCodes("W"));
    builder.textFile(agatCodes("HELLO"), {0xC8, 0xC9, 0x8D, 0x54, 0x48, 0x45, 0x52, 0x45});
    return builder.build();
}

TEST(HeldImage, WithWaitZeroAgatIsRefusedAtOnceAndChangesNothing) {
    TempDir dir;
    const Bytes before = helloVolume();
    const std::string image = dir.write("disk.dsk", before);
    const std::string text = dir.write("note.txt", bytesOf("a note\n"));
    makeFolder(dir.file("out"));
    // A reader passes a shared hold; a writer, and any run beside an exclusive one, waits.
    const struct {
        std::vector<std::string> arguments;
        bool reads;
    } cases[] = {
        {{"--wait", "0", "ls", image}, true},
        {{"ls", image, "--wait=0"}, true},
        {{"--wait", "0", "cat", image, "HELLO"}, true},
        {{"get", "--wait", "0", image, "HELLO", "-o", dir.file("out")}, true},
        {{"--wait=0", "check", image}, true},
        {{"--wait", "0", "put", image, text}, false},
        {{"put", image, text, "--wait", "0"}, false},
        {{"--wait", "0", "rm", image, "HELLO"}, false},
        {{"--wait", "0", "mv", image, "HELLO", "BYE"}, false},
        {{"--wait", "0", "lock", image, "HELLO"}, false},
        {{"--wait", "0.0", "unlock", image, "HELLO"}, false},
        {{"--wait=0.2", "rm", image, "HELLO"}, false},
    };
    for (const HoldKind kind : {HoldKind::exclusive, HoldKind::shared}) {
        TestHold hold(image, kind);
        ASSERT_TRUE(hold.held());
        for (const auto& c : cases) {
            const ProcessResult result = agat(c.arguments);
            SCOPED_TRACE(describe({AGAT_BINARY, c.arguments, ""}));
            if (kind == HoldKind::shared && c.reads) {
                EXPECT_EQ(result.exitStatus, 0);
                EXPECT_EQ(result.error, "");
            } else {
                EXPECT_EQ(result.exitStatus, 1);
                EXPECT_EQ(result.error, heldMessage(image));
                EXPECT_EQ(result.output, "");
            }
            EXPECT_TRUE(sameImage(before, readFileBytes(image)));
        }
        EXPECT_EQ(fileExists(dir.file("out/HELLO")), kind == HoldKind::shared);
        if (kind == HoldKind::shared) {
            const ProcessResult ls = agat({"--wait", "0", "ls", image});
            EXPECT_EQ(ls.output, "title: W\nT     1  HELLO\nfree: 526\n");
        }
    }
}

TEST(HeldImage, ARunThatFindsItHeldGoesOnOnceItIsLetGo) {
    TempDir dir;
    const std::string forImporter = dir.write("import.dsk", helloVolume());
    const std::string forExtractor = dir.write("extract.dsk", helloVolume());
    const std::string forPut = dir.write("put.dsk", helloVolume());
    const std::string text = dir.write("NOTE.TXT", bytesOf("A NOTE\nof two lines\n"));
    std::vector<std::unique_ptr<TestHold>> holds;
    for (const std::string& image : {forImporter, forExtractor, forPut}) {
        holds.push_back(std::make_unique<TestHold>(image, HoldKind::exclusive));
        ASSERT_TRUE(holds.back()->held());
    }
    // The holds go a little after the programs start, while they wait for them.
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (auto& hold : holds) hold->letGo();
    });
    const std::vector<ProcessResult> results =
        runTogether({{TIRMAXOL_BINARY, {forImporter, text}, ""},
                     {KELVORAN_BINARY, {forExtractor, dir.path() + "/"}, "HELLO\n"},
                     {AGAT_BINARY, {"put", forPut, text}, ""}});
    letGo.join();

    EXPECT_EQ(results[0].output, BANNER + " Processing...\r\n\r Complete 100%\r\n File " + text +
                                     " Split to 1 parts\r\n");
    EXPECT_EQ(results[0].exitStatus, 0);
    EXPECT_EQ(results[1].output,
              BANNER +
                  piped("   К А Т А Л О Г\r\n\r\nW\r\n    T  001   HELLO" + std::string(25, ' ') +
                        "\r\n\r\n  Свободных блоков:526\r\n\r\n") +
                  " Enter Agat file name:HELLO\r\n Processing...\r\n\r\n\r Complete 100%");
    EXPECT_EQ(results[1].exitStatus, 0);
    EXPECT_EQ(stringOf(readFileBytes(dir.file("HELLO.txt"))), "HI\r\nthere");
    EXPECT_EQ(results[2].output, "");
    EXPECT_EQ(results[2].error, "");
    EXPECT_EQ(results[2].exitStatus, 0);
    for (const std::string& image : {forImporter, forPut}) {
        EXPECT_EQ(agat({"cat", image, "NOTE.TXT"}).output, "A NOTE\nof two lines\n");
        expectCheckedClean(image);
    }
}

// A run that waits longer than a second for a hold says so, once.
TEST(HeldImage, AWaitOfMoreThanASecondIsSaidOnce) {
    TempDir dir;
    const std::string image = dir.write("disk.dsk", helloVolume());
    TestHold hold(image, HoldKind::exclusive);
    ASSERT_TRUE(hold.held());
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        hold.letGo();
    });
    const ProcessResult waited = agat({"--wait", "10", "ls", image});
    letGo.join();
    EXPECT_EQ(waited.error, "agat: " + image + ": waiting for another program\n");
    EXPECT_EQ(waited.output, "title: W\nT     1  HELLO\nfree: 526\n");
    EXPECT_EQ(waited.exitStatus, 0);
}

// put reads its input before it holds the image, so a slow pipe into it keeps no reader
// waiting.
TEST(HeldImage, APutHoldsNothingWhileItReadsASlowPipe) {
    if (programsRunOnWindows()) GTEST_SKIP() << "no POSIX shell pipes into the Windows programs";
    TempDir dir;
    const std::string image = dir.write("disk.dsk", helloVolume());
    const std::vector<ProcessResult> results = runTogether(
        {{"/bin/sh",
          {"-c", "(sleep 3; echo x) | \"$0\" put \"$1\" - --as SLOW", AGAT_BINARY, image},
          ""},
         {"/bin/sh", {"-c", "sleep 0.5; exec \"$0\" --wait 1 ls \"$1\"", AGAT_BINARY, image}, ""}});
    EXPECT_EQ(results[1].error, "");
    EXPECT_EQ(results[1].output, "title: W\nT     1  HELLO\nfree: 526\n");
    EXPECT_EQ(results[0].error, "");
    EXPECT_EQ(results[0].exitStatus, 0);
    EXPECT_EQ(agat({"cat", image, "SLOW"}).output, "x\n");
}

TEST(HeldImage, AWriterKilledWhileItHoldsTheImageLetsGoOfIt) {
    if (const char* why = whyNoTracedRuns()) GTEST_SKIP() << why;
    TempDir dir;
    const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
    const std::string first = dir.write("first.txt", bytesOf("killed at its first write\n"));
    const std::string second = dir.write("second.txt", bytesOf("stored after it\n"));
    const ProcessResult killed = runProgram(
        underStrace({AGAT_BINARY, {"put", image, first}, ""}, "pwrite64", "signal=SIGKILL:when=1"));
    ASSERT_NE(killed.signal, 0) << "agat put was not killed: " << killed.error;
    const ProcessResult put = agat({"--wait", "0", "put", image, second});
    EXPECT_EQ(put.error, "");
    EXPECT_EQ(put.exitStatus, 0);
    expectCheckedClean(image);
    EXPECT_EQ(agat({"ls", image}).output, "title: \nT     1  SECOND.TXT0\nfree: 526\n");
    EXPECT_EQ(agat({"cat", image, "second.txt"}).output, "stored after it\n");
}

// The texts of the stress test: 8 stored before, then 32 stored by agat put (two of them
// longer than a part), 8 by the importer and the first 8 removed, all at once. They take
// 489 of the blank volume's 528 sectors, so that every store finds room whatever the order.
std::vector<StoredText> texts(const std::string& prefix, unsigned seed,
                              const std::vector<std::size_t>& lengths) {
    std::vector<StoredText> made;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        made.push_back(
            {prefix + std::to_string(i + 1) + ".TXT", textOf(seed + unsigned(i), lengths[i])});
    }
    return made;
}

std::vector<std::size_t> lengths(std::size_t count, std::size_t first, std::size_t step) {
    std::vector<std::size_t> made;
    for (std::size_t i = 0; i < count; ++i) made.push_back(first + step * i);
    return made;
}

struct StressTexts {
    std::vector<StoredText> before;  // stored first; those the round removes go
    std::vector<StoredText> put;
    std::vector<StoredText> imported;
};

StressTexts stressTexts() {
    std::vector<std::size_t> putLengths = {20600, 23000};
    const std::vector<std::size_t> shorter = lengths(30, 30, 113);
    putLengths.insert(putLengths.end(), shorter.begin(), shorter.end());
    StressTexts made{texts("R", 100, lengths(8, 200, 97)), texts("P", 200, putLengths),
                     texts("T", 300, lengths(8, 120, 263))};
    made.put.resize(concurrentRuns(32));
    made.imported.resize(concurrentRuns(8));
    return made;
}

std::vector<std::string> putArguments(const std::string& image, const TempDir& dir,
                                      const std::vector<StoredText>& texts) {
    std::vector<std::string> arguments = {"put", image};
    for (const StoredText& text : texts) arguments.push_back(writeText(dir, text));
    return arguments;
}

TEST(HeldImage, WritersStartedTogetherEachStoreOrRemoveWholeAndTheVolumeStaysConsistent) {
    const StressTexts stress = stressTexts();
    const std::size_t removals = concurrentRuns(8);
    unsigned needed = 0;
    for (const auto* texts : {&stress.before, &stress.put, &stress.imported}) {
        for (const StoredText& text : *texts) needed += sectorsTaken(text.text.size());
    }
    ASSERT_LE(needed, FREE_ON_BLANK) << "the texts must fit in any order of the runs";
    for (unsigned round = 0; round < concurrencyRounds(20); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
        ASSERT_EQ(agat(putArguments(image, dir, stress.before)).exitStatus, 0);
        std::vector<ProgramRun> runs;
        for (const StoredText& text : stress.put) {
            runs.push_back({AGAT_BINARY, {"put", image, writeText(dir, text)}, ""});
        }
        for (const StoredText& text : stress.imported) {
            runs.push_back({TIRMAXOL_BINARY, {image, writeText(dir, text)}, ""});
        }
        for (std::size_t i = 0; i < removals; ++i) {
            runs.push_back({AGAT_BINARY, {"rm", image, stress.before[i].name}, ""});
        }
        const std::vector<ProcessResult> results = runTogether(runs);

        std::vector<StoredText> kept(stress.before.begin() + std::ptrdiff_t(removals),
                                     stress.before.end());
        kept.insert(kept.end(), stress.put.begin(), stress.put.end());
        kept.insert(kept.end(), stress.imported.begin(), stress.imported.end());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(describe(runs[i]));
            EXPECT_EQ(results[i].exitStatus, 0);
            EXPECT_EQ(besideWaiting(results[i].error), "");
            if (runs[i].program == TIRMAXOL_BINARY) {
                const StoredText& text = stress.imported[i - stress.put.size()];
                EXPECT_TRUE(results[i].output.ends_with(
                    " Split to " + std::to_string(text.parts()) + " parts\r\n"))
                    << results[i].output;
            } else {
                EXPECT_EQ(results[i].output, "");
            }
        }
        expectCheckedClean(image);
        expectListingOfExactly(image, kept);
        makeFolder(dir.file("get"));
        expectGetGivesBackExactly(image, dir.file("get"), kept);
        std::vector<std::string> cat = {"cat", image};
        std::string gone;
        for (std::size_t i = 0; i < removals; ++i) {
            cat.push_back(stress.before[i].name);
            gone += "agat: " + image + ": " + stress.before[i].name + ": no such file\n";
        }
        const ProcessResult removed = agat(cat);
        EXPECT_EQ(removed.error, gone);
        EXPECT_EQ(removed.exitStatus, 1);
        makeFolder(dir.file("extracted"));
        expectExtractorGivesBackEveryPart(image, dir.file("extracted"), kept);
    }
}

// Writers at once, every third of them killed at one of its first writes while it holds the
// image: each text reads as itself or, if a killed run was storing or removing it, not at
// all; never as another. What the kills leave, repair makes sound.
TEST(HeldImage, WritersKilledWhileTheyHoldTheImageLeaveNoTextReadingAsAnother) {
    if (const char* why = whyNoTracedRuns()) GTEST_SKIP() << why;
    const StressTexts stress = stressTexts();
    const std::size_t removals = concurrentRuns(8);
    for (unsigned round = 0; round < concurrencyRounds(3); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
        ASSERT_EQ(agat(putArguments(image, dir, stress.before)).exitStatus, 0);
        std::vector<ProgramRun> runs;
        std::vector<const StoredText*> touched;  // the text each run stores or removes
        for (const StoredText& text : stress.put) {
            runs.push_back({AGAT_BINARY, {"put", image, writeText(dir, text)}, ""});
            touched.push_back(&text);
        }
        for (std::size_t i = 0; i < removals; ++i) {
            runs.push_back({AGAT_BINARY, {"rm", image, stress.before[i].name}, ""});
            touched.push_back(&stress.before[i]);
        }
        std::vector<bool> mayBeGone(runs.size(), false);
        for (std::size_t i = 0; i < runs.size(); i += 3) {
            runs[i] = underStrace(runs[i], "pwrite64",
                                  "signal=SIGKILL:when=" + std::to_string(1 + (i + round) % 4));
            mayBeGone[i] = true;
        }
        const std::vector<ProcessResult> results = runTogether(runs);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (results[i].signal == 0) {
                EXPECT_EQ(results[i].exitStatus, 0) << describe(runs[i]) << results[i].error;
            }
        }
        std::vector<const StoredText*> all;
        for (const auto* texts : {&stress.before, &stress.put}) {
            for (const StoredText& text : *texts) all.push_back(&text);
        }
        for (const StoredText* text : all) {
            const auto run = std::find(touched.begin(), touched.end(), text);
            const std::size_t at = std::size_t(run - touched.begin());
            const bool removed = run != touched.end() && text->name.starts_with("R");
            const bool uncertain = run != touched.end() && mayBeGone[at];
            const ProcessResult cat = agat({"cat", image, text->name});
            if (cat.exitStatus == 0) {
                EXPECT_EQ(cat.output, text->text) << text->name << " reads as another text";
                EXPECT_TRUE(!removed || uncertain) << text->name << " was removed";
            } else {
                EXPECT_TRUE(removed || uncertain) << text->name << ": " << cat.error;
            }
        }
        EXPECT_EQ(agat({"repair", image}).exitStatus, 0);
        expectCheckedClean(image);
    }
}

// The two texts the importers store on one new image.
std::vector<StoredText> twoTexts() {
    return {{"A.TXT", "the first\n"}, {"B.TXT", "the second\n"}};
}

void expectImportedBoth(const std::vector<ProcessResult>& results, const std::string& image,
                        const TempDir& dir) {
    for (const ProcessResult& result : results) {
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_TRUE(result.output.ends_with(" Split to 1 parts\r\n")) << result.output;
    }
    EXPECT_EQ(readFileBytes(image).size(), 143360u);
    expectCheckedClean(image);
    expectListingOfExactly(image, twoTexts());
    makeFolder(dir.file("get"));
    expectGetGivesBackExactly(image, dir.file("get"), twoTexts());
}

TEST(HeldImage, TwoImportersThatBothCreateTheImageStoreBothTextsOnIt) {
    for (unsigned round = 0; round < concurrencyRounds(10); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        const std::string image = dir.file("new.dsk");
        const std::vector<ProcessResult> results =
            runTogether({{TIRMAXOL_BINARY, {image, writeText(dir, twoTexts()[0])}, "y\n"},
                         {TIRMAXOL_BINARY, {image, writeText(dir, twoTexts()[1])}, "y\n"}});
        expectImportedBoth(results, image, dir);
    }
}

// A new image takes its path only once it is whole. An importer that opens it the moment it
// appears finds a whole volume and imports into it, as one does that finds the path taken
// when it comes to create the image itself.
TEST(HeldImage, AnImporterThatFindsTheImageOnlyJustCreatedFindsItWhole) {
    if (const char* why = whyNoTracedRuns()) GTEST_SKIP() << why;
    TempDir dir;
    const std::string image = dir.file("new.dsk");
    const std::string second = writeText(dir, twoTexts()[1]);
    // Each of the maker's writes ends 10 ms later, as on a slow medium: an image made at its
    // path would stand there half made for a third of a second, and the other run, started
    // the moment the path is there, would come upon it so.
    const ProgramRun making =
        underStrace({TIRMAXOL_BINARY, {image, writeText(dir, twoTexts()[0])}, "y\n"}, "pwrite64",
                    "delay_exit=10000");
    std::atomic<bool> makerEnded = false;
    std::vector<ProcessResult> results(2);
    std::string makerFailed;
    std::thread maker([&] {
        try {
            results[0] = runProgram(making);
        } catch (const std::exception& error) {
            makerFailed = error.what();
        }
        makerEnded = true;
    });
    while (!fileExists(image) && !makerEnded) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    results[1] = tirmaxol({image, second});
    maker.join();
    EXPECT_EQ(makerFailed, "");
    expectImportedBoth(results, image, dir);
}

// A writer's run, slowed where strace can slow it: each write of the image ends 10 ms later,
// so that a reader that did not wait for the writer would read between two of its writes.
ProgramRun slowedWhereItCanBe(const ProgramRun& run) {
    if (whyNoTracedRuns()) return run;
    return underStrace(run, "pwrite64", "delay_exit=10000");  // microseconds
}

// A reader's runs, one after another until the writers are done, and what was wrong with
// what each saw.
template <typename Look>
std::thread readUntil(const std::atomic<bool>& done, std::vector<std::string>& problems,
                      Look look) {
    return std::thread([&done, &problems, look] {
        do {
            try {
                look(problems);
            } catch (const std::exception& error) {
                problems.push_back(error.what());
            }
        } while (!done);
    });
}

void expectNoDamageReported(const ProcessResult& result, const std::string& what,
                            std::vector<std::string>& problems) {
    if (result.exitStatus != 0 || !besideWaiting(result.error).empty()) {
        problems.push_back(what + " ended with " + std::to_string(result.exitStatus) + ": " +
                           result.error);
    }
}

TEST(HeldImage, ReadersBesideWritersSeeOnlyWholeStates) {
    const StressTexts stress = stressTexts();
    const std::vector<StoredText> before(stress.before.begin(), stress.before.begin() + 4);
    std::vector<StoredText> stored(stress.put.begin(),
                                   stress.put.begin() + std::ptrdiff_t(concurrentRuns(16)));
    std::vector<StoredText> all = before;
    all.insert(all.end(), stored.begin(), stored.end());
    for (unsigned round = 0; round < concurrencyRounds(3); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
        ASSERT_EQ(agat(putArguments(image, dir, before)).exitStatus, 0);
        const std::string got = dir.file("got");
        makeFolder(got);
        std::vector<ProgramRun> runs;
        for (const StoredText& text : stored) {
            runs.push_back(
                slowedWhereItCanBe({AGAT_BINARY, {"put", image, writeText(dir, text)}, ""}));
        }

        std::atomic<bool> done = false;
        std::vector<std::string> lsProblems, checkProblems, getProblems;
        std::vector<std::thread> readers;
        readers.push_back(readUntil(done, lsProblems, [&](std::vector<std::string>& problems) {
            const ProcessResult ls = agat({"ls", image});
            expectNoDamageReported(ls, "ls", problems);
            for (const std::string& problem : listingProblems(listingOf(ls.output), all)) {
                problems.push_back(problem + " in\n" + ls.output);
            }
        }));
        readers.push_back(readUntil(done, checkProblems, [&](std::vector<std::string>& problems) {
            const ProcessResult check = agat({"check", image});
            expectNoDamageReported(check, "check", problems);
            if (!check.output.empty()) problems.push_back("check said " + check.output);
        }));
        readers.push_back(readUntil(done, getProblems, [&](std::vector<std::string>& problems) {
            expectNoDamageReported(agat({"get", "--all", image, "-o", got, "--force"}), "get",
                                   problems);
            for (const auto& [name, bytes] : filesIn(got)) {
                const bool whole = std::any_of(all.begin(), all.end(), [&](const StoredText& text) {
                    return text.name == name && text.text == bytes;
                });
                if (!whole) problems.push_back(name + " is not a text stored whole");
            }
        }));
        const std::vector<ProcessResult> results = runTogether(runs);
        done = true;
        for (std::thread& reader : readers) reader.join();

        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(results[i].exitStatus, 0) << describe(runs[i]);
            EXPECT_EQ(besideWaiting(results[i].error), "") << describe(runs[i]);
        }
        for (const auto* problems : {&lsProblems, &checkProblems, &getProblems}) {
            for (std::size_t i = 0; i < std::min<std::size_t>(problems->size(), 5); ++i) {
                ADD_FAILURE() << (*problems)[i];
            }
            EXPECT_EQ(problems->size(), 0u) << "problems a reader saw, the first shown above";
        }
        expectListingOfExactly(image, all);
    }
}

}  // namespace

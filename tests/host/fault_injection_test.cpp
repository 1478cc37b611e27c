#include <gtest/gtest.h>

#include <regex>

#include "agat_tool.h"
#include "expected_texts.h"
#include "extractor.h"
#include "image_offsets.h"
#include "importer.h"
#include "memory_files.h"
#include "process_runner.h"
#include "program_runners.h"
#include "recording_console.h"
#include "recording_streams.h"
#include "run_error.h"
#include "run_error_of.h"
#include "sample_volumes.h"
#include "temp_dir.h"
#include "volume_builder.h"
#include "volume_checker.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes text(std::size_t length) {
    Bytes bytes;
    for (std::size_t i = 0; i < length; ++i) bytes.push_back(i % 61 == 60 ? '\n' : 'a' + i % 26);
    return bytes;
}

// Every file that could be extracted before is still there with the same text.
void expectOldFilesIntact(const Bytes& before, const Bytes& after) {
    const std::vector<CatalogFile> now = listFiles(after);
    for (const CatalogFile& old : listFiles(before)) {
        const bool kept = std::any_of(now.begin(), now.end(), [&](const CatalogFile& file) {
            return file.name == old.name && file.text == old.text;
        });
        EXPECT_TRUE(kept) << std::string(old.name.begin(), old.name.end());
    }
}

TEST(FreeSpaceGuard, SeesEveryChangeAnImportMayNotMake) {
    const Bytes before = partlyUsedVolume();  // FIRST at (1,15) + (1,14)..(1,11)
    const auto changed = [&](std::size_t offset, std::uint8_t value) {
        Bytes after = before;
        after[offset] = value;
        return !changesBeyondFreeSpace(before, after).empty();
    };
    EXPECT_TRUE(changed(imageByte({1, 14}, 5), 0x00));         // data of FIRST
    EXPECT_TRUE(changed(vtocByte(VTOC_VOLUME_NUMBER), 0x01));  // the volume number
    EXPECT_TRUE(changed(freeMapByte({1, 15}), 0xFF));          // a used sector given back
    EXPECT_TRUE(changed(catalogEntryByte(15, 0, ENTRY_FILE_NAME), 0xC1));  // FIRST's name
    EXPECT_TRUE(changed(imageByte({17, 15}, CATALOG_NEXT_TRACK), 0x05));   // the catalog link
    EXPECT_FALSE(changed(freeMapByte({1, 7}), 0x00));                      // free sectors taken
    EXPECT_FALSE(changed(catalogEntryByte(15, 1, ENTRY_FILE_NAME + 2), 0xC1));  // a deleted entry
    EXPECT_FALSE(changed(imageByte({20, 0}, 7), 0x42));                         // a free sector
    Bytes longer = before;
    longer.resize(before.size() + 256, 0x01);
    EXPECT_TRUE(changesBeyondFreeSpace(before, longer).size() == 1);  // grown beyond the volume
}

// A short image whose free map names sectors past its end: the importer writes there and
// the file grows, the records in between filled with zeros.
TEST(FreeSpaceGuard, AllowsZeroFillUpToAFreeSectorPastTheEnd) {
    const Bytes whole = partlyUsedVolume();
    const Bytes before(whole.begin(),
                       whole.begin() + imageByte({17, 14}, 141));  // record 286 partial
    Bytes after = before;
    after.resize(sectorStart({20, 0}), 0x00);
    after[imageByte({19, 7}, 9)] = 0x42;  // record 311, on track 19, is free
    EXPECT_TRUE(changesBeyondFreeSpace(before, after).empty());
    SectorBuffer zeroTail{};
    std::copy(before.begin() + sectorStart({17, 14}), before.end(), zeroTail.begin());
    EXPECT_EQ(forbiddenChangeInWrite(before, 286, zeroTail.data()), "");

    Bytes filledTail = after;
    filledTail[imageByte({17, 14}, 200)] = 0x01;  // past the old end of a record in use
    EXPECT_EQ(changesBeyondFreeSpace(before, filledTail),
              std::vector<std::string>{"record 286 byte 200 appeared"});
    Bytes cut = before;
    cut.resize(imageByte({17, 14}, 100));
    EXPECT_EQ(changesBeyondFreeSpace(before, cut), std::vector<std::string>{"record 286 was cut"});
}

struct FaultyImport {
    int code = 0;
    std::string operation;
    std::string screen;
    std::size_t writes = 0;
};

FaultyImport importWithFault(const Bytes& image, const Bytes& input, std::size_t failingWrite,
                             bool shortWrite, Bytes& after) {
    MemoryDisk disk{image, {}, {}, failingWrite, shortWrite, {}};
    MemoryFiles files(disk, input);
    RecordingConsole console;
    FaultyImport result;
    try {
        result.code = Importer(console, files, {"disk.dsk", "TEXT.TXT"}).run();
    } catch (const RunError& error) {
        result.code = error.code;
        result.operation = error.operation;
    }
    result.screen = console.text();
    result.writes = disk.writes.size();
    after = disk.bytes;
    return result;
}

TEST(FaultInjection, AFailedOrShortImageWriteAtAnyPointIsError101AndHarmsNothingOld) {
    const Bytes image = partlyUsedVolume();
    const Bytes input = text(41000);  // three parts
    Bytes after;
    const std::size_t writes = importWithFault(image, input, 0, false, after).writes;
    ASSERT_GT(writes, 160u);
    for (bool shortWrite : {false, true}) {
        for (std::size_t k = 1; k <= writes; ++k) {
            const FaultyImport result = importWithFault(image, input, k, shortWrite, after);
            EXPECT_EQ(result.code, 101) << k;
            EXPECT_EQ(result.operation, "writeSector") << k;
            EXPECT_EQ(result.writes, k) << "a write after the fault, at " << k;
            EXPECT_EQ(result.screen.find("Split to"), std::string::npos) << k;
            for (const std::string& change : changesBeyondFreeSpace(image, after)) {
                ADD_FAILURE() << "fault at write " << k << (shortWrite ? " (short)" : "") << ": "
                              << change;
            }
            expectOldFilesIntact(image, after);
        }
    }
}

// agat put with the n-th image write failing or cut short, in-process.
FaultyImport putWithFault(const Bytes& image, const Bytes& input,
                          const std::vector<std::string>& options, std::size_t failingWrite,
                          bool shortWrite, Bytes& after) {
    MemoryDisk disk{image, {}, {}, failingWrite, shortWrite, {}};
    MemoryFiles files(disk, input);
    RecordingStreams streams;
    std::vector<std::string> arguments = {"put", "disk.dsk", "TEXT.TXT"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    FaultyImport result;
    result.code = AgatTool(files, streams, HostEncoding::utf8(), arguments).run();
    result.screen = streams.error;
    result.writes = disk.writes.size();
    after = disk.bytes;
    return result;
}

TEST(FaultInjection, AFailedOrShortWriteOfPutAtAnyPointIsReportedAndHarmsNothingOld) {
    const Bytes image = partlyUsedVolume();
    const Bytes input = text(41000);
    Bytes after;
    const std::size_t writes = putWithFault(image, input, {}, 0, false, after).writes;
    ASSERT_GT(writes, 160u);  // the memory disk takes one record a write
    for (bool shortWrite : {false, true}) {
        for (std::size_t k = 1; k <= writes; ++k) {
            const FaultyImport result = putWithFault(image, input, {}, k, shortWrite, after);
            EXPECT_EQ(result.code, 1) << k;
            // The sector is named, or the batch of data sectors it was written with.
            EXPECT_TRUE(std::regex_match(
                result.screen, std::regex("agat: disk\\.dsk: write failed at (one of [0-9]+ "
                                          "sectors from |its one sector, )?track [0-9]+ "
                                          "sector [0-9]+\n")))
                << k << ": " << result.screen;
            EXPECT_EQ(result.writes, k) << "a write after the fault, at " << k;
            for (const std::string& change : changesBeyondFreeSpace(image, after)) {
                ADD_FAILURE() << "fault at write " << k << (shortWrite ? " (short)" : "") << ": "
                              << change;
            }
            expectOldFilesIntact(image, after);
        }
    }
}

// A replacement stopped at any write leaves the old text untouched, as any import does, or
// the new text whole with all its sectors in use in the map.
TEST(FaultInjection, AReplacementStoppedAtAnyWriteKeepsTheOldTextOrTheNew) {
    VolumeBuilder builder;
    const Bytes oldText(1000, 0xC1);
    builder.textFile(agatCodes("FIRST0"), oldText);
    builder.textFile(agatCodes("SECOND"), Bytes(300, 0xC2));
    const Bytes image = builder.build();
    const Bytes input = text(3000);
    const std::vector<std::string> replace = {"--as", "FIRST", "--replace"};
    Bytes replaced;
    const std::size_t writes = putWithFault(image, input, replace, 0, false, replaced).writes;
    const std::vector<CatalogFile> filesAfter = listFiles(replaced);
    ASSERT_EQ(filesAfter.size(), 2u);
    const Bytes newText = filesAfter[0].text == filesAfter[1].text ? Bytes{} : filesAfter[1].text;
    ASSERT_NE(newText, oldText);
    for (std::size_t k = 1; k <= writes; ++k) {
        Bytes after;
        putWithFault(image, input, replace, k, false, after);
        bool oldThere = false, newThere = false;
        for (const CatalogFile& file : listFiles(after)) {
            oldThere |= file.text == oldText;
            newThere |= file.text == newText;
        }
        if (oldThere) {
            for (const std::string& change : changesBeyondFreeSpace(image, after)) {
                ADD_FAILURE() << "fault at write " << k << ": " << change;
            }
        } else {
            EXPECT_TRUE(newThere) << k;
            EXPECT_EQ(checkVolume(after), std::vector<std::string>{}) << k;
        }
    }
}

// agat rm with its n-th write failing or cut short: reported, and no sector a remaining file
// uses is ever free in the map.
TEST(FaultInjection, AFailedOrShortWriteOfRmIsReportedAndFreesNothingStillInUse) {
    const Bytes image = partlyUsedVolume();
    for (bool shortWrite : {false, true}) {
        for (std::size_t k = 1; k <= 2; ++k) {  // the deleted mark, then the map
            MemoryDisk disk{image, {}, {}, k, shortWrite, {}};
            MemoryFiles files(disk);
            RecordingStreams streams;
            const int status =
                AgatTool(files, streams, HostEncoding::utf8(), {"rm", "disk.dsk", "FIRST"}).run();
            EXPECT_EQ(status, 1) << k;
            const char* const written[] = {"track 17 sector 15", "track 17 sector 0"};
            EXPECT_EQ(streams.error,
                      std::string("agat: disk.dsk: write failed at ") + written[k - 1] + "\n")
                << k;
            EXPECT_EQ(disk.writes.size(), k);
            for (const std::string& problem : checkVolume(disk.bytes)) {
                EXPECT_EQ(problem.find("marked free"), std::string::npos) << k << ": " << problem;
            }
            EXPECT_EQ(listFiles(disk.bytes).back().text, Bytes(300, 0xC2)) << k;  // SECOND
        }
    }
}

TEST(FaultInjection, ACatalogChainThroughTheVolumeTableNeverGetsAnEntryWritten) {
    VolumeBuilder builder;
    for (int i = 0; i < 7; ++i) builder.textFile(agatCodes("F"), {0xC1});
    builder.sector({17, 15})[CATALOG_NEXT_TRACK] =
        17;  // the first catalog sector links to the table itself
    builder.sector({17, 15})[CATALOG_NEXT_SECTOR] = 0;
    const Bytes image = builder.build();
    const Bytes input = text(300);
    Bytes after;
    const std::size_t writes = importWithFault(image, input, 0, false, after).writes;
    for (std::size_t k = 1; k <= writes + 1; ++k) {
        importWithFault(image, input, k, false, after);
        for (const std::string& change : changesBeyondFreeSpace(image, after)) {
            ADD_FAILURE() << "fault at write " << k << ": " << change;
        }
    }
}

TEST(FaultInjection, AnOutputThatFillsUpIsError101AndKeepsWhatWasWritten) {
    VolumeBuilder builder;
    builder.textFile(agatCodes("LONG"), Bytes(300 * 256 - 1, 0xC1));  // more than one block
    const Bytes image = builder.build();
    for (std::size_t room :
         {std::size_t(0), std::size_t(1000), std::size_t(65536), std::size_t(70000)}) {
        MemoryDisk disk{image, {}, {}, 0, false, {}};
        MemoryFiles files(disk);
        files.outputRoom = room;  // a medium that fills up
        RecordingConsole console({"LONG"});
        const RunError error = runErrorOf([&] {
            Extractor(console, files, {"disk.dsk", "out/"}).run();
        });
        EXPECT_EQ(error.code, 101) << room;
        EXPECT_EQ(files.outputs["out/LONG.txt"], std::string(room, 'A')) << room;
        EXPECT_TRUE(disk.writes.empty());
    }
}

TEST(FaultInjection, AFullMediumUnderTheRealExtractorIsReportedWith101) {
    if (const char* why = whyNoFileSizeLimit()) GTEST_SKIP() << why;
    VolumeBuilder builder;
    builder.textFile(agatCodes("LONG"), Bytes(300 * 256 - 1, 0xC1));
    TempDir dir;
    const std::string image = dir.write("disk.dsk", builder.build());
    ProcessOptions options;
    options.fileSizeLimit = 5000;
    const ProcessResult result = kelvoran({image, dir.path() + "/"}, "LONG\n", options);
    // The first 64 KiB block is due after 256 of the 300 sectors.
    EXPECT_TRUE(result.output.ends_with("\r Complete 85%Runtime error 101 at writeFile.\r\n"))
        << result.output.substr(result.output.size() - 60);
    EXPECT_EQ(result.exitStatus, 101);
    EXPECT_EQ(readFileBytes(dir.file("LONG.txt")), Bytes(5000, 'A'));
}

// strace's fault injection kills the real program at a chosen write.

// What agat leaves when killed at any write can be made sound: repair gives the free map back
// what nothing uses, and check then finds nothing.
void expectRepairedToSound(const std::string& image, const std::string& when) {
    const ProcessResult repair = agat({"repair", image});
    EXPECT_EQ(repair.exitStatus, 0) << when << ": " << repair.error;
    EXPECT_EQ(agat({"check", image}).output, "") << when << ", after " << repair.output;
}

// The importer, and agat put, killed before its k-th sector write, for every k: what was on
// the image before the run is intact whatever was written by then.
TEST(InterruptedImport, KilledAfterAnyNumberOfWritesHarmsNothingOld) {
    if (const char* why = whyNoStrace()) GTEST_SKIP() << why;
    TempDir dir;
    const Bytes before = partlyUsedVolume();
    const Bytes stored = text(20481);  // two parts
    const std::string input = dir.write("TEXT.TXT", stored);
    const std::string image = dir.file("disk.dsk");
    // Both write the data and the lists at once, (1,0)-(1,7), (2,0)-(5,15) and (6,5)-(6,15),
    // then the map, then the catalog sector that holds both entries: 5 writes, so the run
    // completes when the 6th would be killed.
    const struct {
        std::vector<std::string> command;
        std::string doneSays;
        std::size_t completedAt;
    } programs[] = {
        {{TIRMAXOL_BINARY, image, input}, " Split to 2 parts", 6},
        {{AGAT_BINARY, "put", image, input}, "", 6},
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program.command.front());
        std::size_t completed = 0;
        for (std::size_t k = 1; completed == 0 && k < 200; ++k) {
            dir.write("disk.dsk", before);
            std::vector<std::string> arguments = {
                "-o", "/dev/null",
                "-e", "trace=pwrite64",
                "-e", "inject=pwrite64:signal=SIGKILL:when=" + std::to_string(k)};
            arguments.insert(arguments.end(), program.command.begin(), program.command.end());
            const ProcessResult result = runProcess(STRACE, arguments, "");
            const Bytes after = readFileBytes(image);
            for (const std::string& change : changesBeyondFreeSpace(before, after)) {
                ADD_FAILURE() << "killed before write " << k << ": " << change;
            }
            expectOldFilesIntact(before, after);
            {
                // The text reads whole or not at all, never as part of itself.
                const ProcessResult cat = agat({"cat", image, "TEXT.TXT"});
                if (cat.exitStatus == 0) {
                    EXPECT_EQ(cat.output, std::string(stored.begin(), stored.end()));
                }
                expectRepairedToSound(image, "killed before write " + std::to_string(k));
            }
            if (result.signal == 0) {
                EXPECT_NE(result.output.find(program.doneSays), std::string::npos);
                completed = k;
            }
        }
        EXPECT_EQ(completed, program.completedAt);
    }
}

}  // namespace

namespace {

// agat rm killed before its k-th write, for every k: no sector a remaining file uses is
// ever free in the map, and the remaining files read as before.
TEST(InterruptedRemoval, KilledBeforeAnyWriteFreesNothingStillInUse) {
    if (const char* why = whyNoStrace()) GTEST_SKIP() << why;
    TempDir dir;
    const Bytes before = partlyUsedVolume();
    const std::string image = dir.file("disk.dsk");
    bool completed = false;
    for (std::size_t k = 1; !completed && k < 10; ++k) {
        dir.write("disk.dsk", before);
        const ProcessResult result =
            runProcess(STRACE,
                       {"-o", "/dev/null", "-e", "trace=pwrite64", "-e",
                        "inject=pwrite64:signal=SIGKILL:when=" + std::to_string(k), AGAT_BINARY,
                        "rm", image, "FIRST"},
                       "");
        const Bytes after = readFileBytes(image);
        for (const std::string& problem : checkVolume(after)) {
            EXPECT_EQ(problem.find("marked free"), std::string::npos)
                << "killed before write " << k << ": " << problem;
        }
        const std::vector<CatalogFile> files = listFiles(after);
        ASSERT_FALSE(files.empty()) << k;
        EXPECT_EQ(files.back().text, Bytes(300, 0xC2)) << k;  // SECOND
        // Not killed: the write to kill at was never made. (The exit status says less: a
        // sanitized build's leak checker ends a traced program with 1.)
        completed = result.signal == 0;
    }
    // The deleted mark in the catalog sector, then the map: the third write is never needed.
    EXPECT_TRUE(completed);
}

}  // namespace

namespace {

// Nine texts over two catalog sectors, the first locked.
Bytes nineTexts() {
    VolumeBuilder builder;
    for (char c = 'A'; c <= 'I'; ++c) {
        builder.textFile(agatCodes(std::string(1, c) + "FILE"),
                         Bytes(300, std::uint8_t(0xC0 + c - '@')), c == 'A' ? 0x80 : 0x00);
    }
    return builder.build();
}

// The catalog commands of agat: what each may take away, and what it may rename.
struct CatalogCommand {
    const char* what;
    std::vector<std::string> arguments;  // after the image
    std::vector<std::string> removed;
    std::pair<std::string, std::string> renamed;
};

const CatalogCommand CATALOG_COMMANDS[] = {
    {"rm of names in two catalog sectors",
     {"rm", "--force", "AFILE", "HFILE", "BFILE"},
     {"AFILE", "HFILE", "BFILE"},
     {}},
    {"mv", {"mv", "BFILE", "RENAMED"}, {}, {"BFILE", "RENAMED"}},
    {"lock", {"lock", "BFILE", "IFILE"}, {}, {}},
    {"unlock", {"unlock", "AFILE"}, {}, {}},
};

std::string nameOf(const CatalogFile& file) {
    std::string name;
    for (std::uint8_t code : file.name) {
        if (code != 0xA0) name += char(code & 0x7F);
    }
    return name;
}

// Whatever the command got to write: no sector a file uses is free in the map, and every
// file but those it removes still has its text, under its name or the new one.
void expectNothingLost(const CatalogCommand& command, const Bytes& before, const Bytes& after,
                       const std::string& when) {
    for (const std::string& problem : checkVolume(after)) {
        EXPECT_EQ(problem.find("marked free"), std::string::npos) << when << ": " << problem;
    }
    const std::vector<CatalogFile> now = listFiles(after);
    for (const CatalogFile& old : listFiles(before)) {
        const std::string name = nameOf(old);
        if (std::find(command.removed.begin(), command.removed.end(), name) !=
            command.removed.end()) {
            continue;
        }
        const bool kept = std::any_of(now.begin(), now.end(), [&](const CatalogFile& file) {
            const std::string newName = nameOf(file);
            return file.text == old.text &&
                   (newName == name ||
                    (name == command.renamed.first && newName == command.renamed.second));
        });
        EXPECT_TRUE(kept) << when << ": " << name;
    }
}

// rm of several names, mv, lock and unlock with their n-th write failing or cut short:
// reported naming the sector, and nothing lost.
TEST(FaultInjection, AFailedOrShortWriteOfACatalogCommandIsReportedAndLosesNothing) {
    const Bytes image = nineTexts();
    for (const CatalogCommand& command : CATALOG_COMMANDS) {
        SCOPED_TRACE(command.what);
        std::vector<std::string> arguments = {command.arguments.front(), "disk.dsk"};
        arguments.insert(arguments.end(), command.arguments.begin() + 1, command.arguments.end());
        MemoryDisk whole{image, {}, {}, 0, false, {}};
        MemoryFiles files(whole);
        RecordingStreams streams;
        ASSERT_EQ(AgatTool(files, streams, HostEncoding::utf8(), arguments).run(), 0)
            << streams.error;
        const std::size_t writes = whole.writes.size();
        ASSERT_GE(writes, 1u);
        for (bool shortWrite : {false, true}) {
            for (std::size_t k = 1; k <= writes; ++k) {
                MemoryDisk disk{image, {}, {}, k, shortWrite, {}};
                MemoryFiles faulty(disk);
                RecordingStreams reported;
                const int status =
                    AgatTool(faulty, reported, HostEncoding::utf8(), arguments).run();
                EXPECT_EQ(status, 1) << k;
                EXPECT_TRUE(std::regex_match(
                    reported.error,
                    std::regex("agat: disk\\.dsk: write failed at track [0-9]+ sector [0-9]+\n")))
                    << k << ": " << reported.error;
                EXPECT_EQ(disk.writes.size(), k);
                expectNothingLost(command, image, disk.bytes, "write " + std::to_string(k));
            }
        }
    }
}

// The same commands of the real program killed before each of its writes.
TEST(InterruptedCatalogCommand, KilledBeforeAnyWriteLosesNothing) {
    if (const char* why = whyNoStrace()) GTEST_SKIP() << why;
    TempDir dir;
    const Bytes before = nineTexts();
    const std::string image = dir.file("disk.dsk");
    for (const CatalogCommand& command : CATALOG_COMMANDS) {
        SCOPED_TRACE(command.what);
        bool completed = false;
        for (std::size_t k = 1; !completed && k < 10; ++k) {
            dir.write("disk.dsk", before);
            std::vector<std::string> arguments = {
                "-o",        "/dev/null",
                "-e",        "trace=pwrite64",
                "-e",        "inject=pwrite64:signal=SIGKILL:when=" + std::to_string(k),
                AGAT_BINARY, command.arguments.front(),
                image};
            arguments.insert(arguments.end(), command.arguments.begin() + 1,
                             command.arguments.end());
            const ProcessResult result = runProcess(STRACE, arguments, "");
            expectNothingLost(command, before, readFileBytes(image),
                              "killed before write " + std::to_string(k));
            expectRepairedToSound(image, "killed before write " + std::to_string(k));
            completed = result.signal == 0;
        }
        EXPECT_TRUE(completed);
    }
}

}  // namespace

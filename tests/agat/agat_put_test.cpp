#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "agat_tool.h"
#include "image_compare.h"
#include "memory_files.h"
#include "program_runners.h"
#include "recording_streams.h"
#include "sample_volumes.h"
#include "temp_dir.h"
#include "volume_builder.h"
#include "volume_checker.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// "Москва" in code page 866 and in UTF-8.
const std::string MOSCOW_CP866 = "\x8C\xAE\xE1\xAA\xA2\xA0";
const std::string MOSCOW_UTF8 = "Москва";

// A text of `lines` lines of 60 characters, Latin and Cyrillic, in the encoding given.
std::string longText(std::size_t lines, const std::string& cyrillic) {
    std::string text;
    for (std::size_t line = 0; line < lines; ++line) {
        text +=
            std::to_string(line) + " " + cyrillic + " " + std::string(40, 'a' + line % 26) + "\r\n";
    }
    return text;
}

// The importer and agat put, each on its own copy of one image, given one text.
struct SideBySide {
    Bytes byImporter;
    Bytes byPut;
};

SideBySide storeBoth(const Bytes& image, const std::string& importerText,
                     const std::string& putText, const std::vector<std::string>& putOptions) {
    TempDir dir;
    makeFolder(dir.file("a"));
    makeFolder(dir.file("b"));
    const std::string importerImage = dir.write("a/disk.dsk", image);
    const std::string putImage = dir.write("b/disk.dsk", image);
    // The importer asks which volume of a two-volume image; agat is told with --part.
    const bool second = std::find(putOptions.begin(), putOptions.end(), "2") != putOptions.end();
    tirmaxol({importerImage, dir.write("a/NOTE.TXT", bytesOf(importerText))},
             second ? "2\n" : "1\n");
    std::vector<std::string> arguments = {"put", putImage,
                                          dir.write("b/NOTE.TXT", bytesOf(putText))};
    arguments.insert(arguments.end(), putOptions.begin(), putOptions.end());
    const ProcessResult put = agat(arguments);
    EXPECT_EQ(put.error, "");
    EXPECT_EQ(put.exitStatus, 0);
    return {readFileBytes(importerImage), readFileBytes(putImage)};
}

TEST(AgatPut, WritesTheImportersImageByteForByte) {
    const struct {
        const char* what;
        Bytes image;
        std::string text;
    } cases[] = {
        {"a short text with CR LF, LF and a lone CR", VolumeBuilder().build(),
         "One\r\n" + MOSCOW_CP866 + "\nthree\rfour"},
        {"an empty text", VolumeBuilder().build(), ""},
        {"exactly one part, then an all-zero part", VolumeBuilder().build(),
         std::string(20480, 'x')},
        {"three parts around files and a deleted entry", partlyUsedVolume(),
         longText(600, MOSCOW_CP866)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SideBySide cp866 = storeBoth(c.image, c.text, c.text, {"--encoding", "cp866"});
        EXPECT_TRUE(sameImage(cp866.byImporter, cp866.byPut));
        EXPECT_EQ(checkVolume(cp866.byPut), std::vector<std::string>{});
    }
    Bytes twoVolumes = VolumeBuilder().build();
    const Bytes back = partlyUsedVolume();
    twoVolumes.insert(twoVolumes.end(), back.begin(), back.end());
    const std::string text = longText(300, MOSCOW_CP866);
    const SideBySide second =
        storeBoth(twoVolumes, text, text, {"--encoding", "cp866", "--part", "2"});
    EXPECT_TRUE(sameImage(second.byImporter, second.byPut));
    EXPECT_EQ(checkVolume(second.byPut, 2), std::vector<std::string>{});
    EXPECT_EQ(listFiles(second.byPut, 2).size(), 3u);  // FIRST, SECOND and NOTE.TXT0
    EXPECT_TRUE(sameImage(Bytes(second.byPut.begin(), second.byPut.begin() + 560 * 256),
                          VolumeBuilder().build()));
    // The same text in UTF-8 is the same code page 866 text once converted.
    const SideBySide utf8 =
        storeBoth(partlyUsedVolume(), longText(600, MOSCOW_CP866), longText(600, MOSCOW_UTF8), {});
    EXPECT_TRUE(sameImage(utf8.byImporter, utf8.byPut));
}

TEST(AgatPut, StoresWhatTheExtractorAndGetGiveBack) {
    TempDir dir;
    const std::string image = dir.file("disk.dsk");
    const std::string text = "привет, " + MOSCOW_UTF8 + "!\nline two\n";
    ASSERT_EQ(agat({"new", image}).exitStatus, 0);
    ASSERT_EQ(agat({"put", image, dir.write("Hello.txt", bytesOf(text))}).exitStatus, 0);
    // Capitals shaped like Latin ones are stored as those, so М comes back as M.
    const std::string cp866Back =
        "\xAF\xE0\xA8\xA2\xA5\xE2, M\xAE\xE1\xAA\xA2\xA0!\r\nline two\r\n";
    makeFolder(dir.file("out"));
    EXPECT_EQ(kelvoran({image, dir.file("out/")}, "HELLO.TXT0\n").exitStatus, 0);
    EXPECT_EQ(readFileBytes(dir.file("out/HELLO_TX.txt")), bytesOf(cp866Back));
    EXPECT_EQ(agat({"cat", image, "hello.txt"}).output, "привет, Mосква!\nline two\n");
}

// Small Cyrillic letters only: the capitals shaped like Latin ones would come back Latin.
TEST(AgatGet, GivesBackWhatTheImporterSplitAsOneFile) {
    TempDir dir;
    const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
    const std::string cp866 = longText(900, "\xAC\xAE\xE1\xAA\xA2\xA0");  // москва
    ASSERT_EQ(tirmaxol({image, dir.write("NOTE.TXT", bytesOf(cp866))}).exitStatus, 0);
    EXPECT_NE(agat({"ls", image}).output.find("NOTE.TXT2"), std::string::npos);  // three parts
    EXPECT_EQ(agat({"check", image}).output, "");

    const ProcessResult got =
        agat({"get", image, "note.txt", "-o", dir.file("out"), "--encoding", "cp866", "--crlf"});
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(readFileBytes(dir.file("out/NOTE.TXT")), bytesOf(cp866));
    ASSERT_EQ(agat({"get", image, "NOTE.TXT", "-o", dir.file("utf8")}).exitStatus, 0);
    std::string utf8 = longText(900, "москва");
    for (std::size_t at; (at = utf8.find("\r\n")) != std::string::npos;) utf8.erase(at, 1);
    EXPECT_EQ(readFileBytes(dir.file("utf8/NOTE.TXT")), bytesOf(utf8));
}

TEST(AgatPut, RefusesCharactersTheAgatLacksNamingTheFirstFewWithTheirLines) {
    TempDir dir;
    const Bytes before = VolumeBuilder().build();
    const std::string image = dir.write("disk.dsk", before);
    const std::string file =
        dir.write("note.txt", bytesOf("ok\r\nЁлка\r\n\r\n«x»\rtab\there\n\xC3(\n—\n~\n"));
    // Told UTF-8: detection would read the text as code page 866 for its one stray byte.
    const ProcessResult result = agat({"put", image, file, "--encoding", "utf-8"});
    const auto said = [](const std::string& path, const std::string& message) {
        return "agat: " + path + ": " + message + "\n";
    };
    EXPECT_EQ(result.error, said(file, "line 2: \"Ё\" (U+0401) has no Agat code") +
                                said(file, "line 4: \"«\" (U+00AB) has no Agat code") +
                                said(file, "line 4: \"»\" (U+00BB) has no Agat code") +
                                said(file, "line 5: U+0009 has no Agat code") +
                                said(file, "line 6: the byte 0xC3, not UTF-8, has no Agat code") +
                                said(file,
                                     "7 characters in all have no Agat code; --lossy stores "
                                     "substitutes; read as UTF-8, as --encoding says"));
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(sameImage(before, readFileBytes(image)));

    // A C1 control character is named by its number only, never sent to the terminal.
    const std::string control = dir.write("control.txt", bytesOf("a\xC2\x9B"
                                                                 "2J"));
    EXPECT_EQ(agat({"put", image, control}).error,
              said(control, "line 1: U+009B has no Agat code") +
                  said(control,
                       "1 character in all has no Agat code; --lossy stores substitutes; read as "
                       "UTF-8, since it is well-formed UTF-8"));

    // Code page 866 input is held to the same rule: Ё is 0xF0 there, the box corner 0xDA.
    const std::string cp866 = dir.write("cp866.txt", bytesOf("ok\n\xF0\xDA\n"));
    const ProcessResult refused = agat({"put", image, cp866, "--encoding", "cp866"});
    EXPECT_EQ(refused.error,
              said(cp866, "line 2: \"Ё\" (U+0401) has no Agat code") +
                  said(cp866, "line 2: \"┌\" (U+250C) has no Agat code") +
                  said(cp866,
                       "2 characters in all have no Agat code; --lossy stores substitutes; read as "
                       "code page 866, as --encoding says"));
    EXPECT_TRUE(sameImage(before, readFileBytes(image)));
}

TEST(AgatPut, LossyStoresTheNearestCharacterTheAgatHas) {
    const struct {
        std::string utf8;
        std::string cp866Back;                  // as the extractor gives it back
        std::vector<std::string> options = {};  // besides --lossy
    } cases[] = {
        {"Ёж ёлка", "E\xA6 \xA5\xAB\xAA\xA0"},  // Е is stored as the Latin E it looks like
        {"«a» „b“ ”c”", "\"a\" \"b\" \"c\""},
        {"‘a’ `b`", "'a' 'b'"},
        {"a – b — c − d ~", "a - b - c - d -"},
        {"{a|b}", "(a!b)"},
        {"a\tb\r\nabcdefgh\tc\r\n\td", "a       b\r\nabcdefgh        c\r\n        d"},
        {"wait…", "wait..."},
        {"№ 5", "N 5"},
        {"\xEF\xBB\xBFstart", "start"},  // a byte-order mark is no text
        // A stray byte is read as UTF-8 only when told: detected, it makes the text code
        // page 866.
        {"a\xC3z ☺ \x01", "a?z ? ?", {"--encoding", "utf-8"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
        std::vector<std::string> arguments = {"put", image, dir.write("T", bytesOf(c.utf8)),
                                              "--lossy"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProcessResult put = agat(arguments);
        EXPECT_EQ(put.error, "");
        EXPECT_EQ(put.exitStatus, 0);
        EXPECT_EQ(agat({"cat", image, "T0", "--encoding", "cp866", "--crlf"}).output, c.cp866Back);
    }
}

TEST(AgatPut, AnExistingTextIsKeptUnlessReplaceAndThenAllItsPartsGo) {
    TempDir dir;
    const std::string image = dir.file("disk.dsk");
    ASSERT_EQ(agat({"new", image}).exitStatus, 0);
    ASSERT_EQ(agat({"put", image, dir.write("NOTE.TXT", bytesOf(longText(500, "x")))}).exitStatus,
              0);
    const Bytes threeParts = readFileBytes(image);
    const std::string shorter = dir.write("NOTE.TXT", bytesOf("short\n"));

    const ProcessResult kept = agat({"put", image, shorter});
    EXPECT_EQ(kept.error,
              "agat: " + image + ": NOTE.TXT is on the image already (--replace replaces it)\n");
    EXPECT_EQ(kept.exitStatus, 1);
    EXPECT_TRUE(sameImage(threeParts, readFileBytes(image)));

    const ProcessResult replaced = agat({"put", image, shorter, "--replace"});
    EXPECT_EQ(replaced.error, "");
    EXPECT_EQ(replaced.exitStatus, 0);
    EXPECT_EQ(agat({"ls", image}).output, "title: \nT     1  NOTE.TXT0\nfree: 526\n");
    EXPECT_EQ(agat({"check", image}).output, "");
}

TEST(AgatPut, AReplacementThatFitsOnlyWhereTheOldTextWasTakesItsPlace) {
    TempDir dir;
    const std::string image = dir.file("disk.dsk");
    ASSERT_EQ(agat({"new", image}).exitStatus, 0);
    // 87,090 and 82,190 bytes, 346 and 327 sectors: together more than the 528 there are.
    const std::string big = longText(1800, "y");
    ASSERT_EQ(agat({"put", image, dir.write("BIG", bytesOf(big))}).exitStatus, 0);
    const std::string other = longText(1700, "z");
    const ProcessResult result =
        agat({"put", image, dir.write("BIG", bytesOf(other)), "--replace"});
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(agat({"cat", image, "BIG", "--crlf"}).output, other);
    EXPECT_EQ(agat({"check", image}).output, "");
}

TEST(AgatPut, NamesCreationAndRefusalsOfOneFileAmongSeveral) {
    TempDir dir;
    const std::string image = dir.file("new.dsk");
    const std::string good = dir.write("good.txt", bytesOf("fine\n"));
    const std::string bad = dir.write("bad.txt", bytesOf("Ё\n"));
    const ProcessResult missing = agat({"put", image, good});
    EXPECT_TRUE(missing.error.starts_with("agat: " + image + ": ")) << missing.error;
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_FALSE(fileExists(image));

    const ProcessResult several = agat({"put", "--create", image, bad, good, dir.file("none")});
    EXPECT_NE(several.error.find("agat: " + bad + ": line 1:"), std::string::npos);
    EXPECT_NE(several.error.find("agat: " + dir.file("none") + ": "), std::string::npos);
    EXPECT_EQ(several.exitStatus, 1);
    EXPECT_EQ(agat({"ls", image}).output, "title: \nT     1  GOOD.TXT0\nfree: 526\n");

    const ProcessResult named = agat({"put", image, good, "--as", "Письмо"});
    EXPECT_EQ(named.exitStatus, 0);
    EXPECT_EQ(agat({"cat", image, "Письмо0"}).output, "fine\n");

    const ProcessResult full =
        agat({"put", image, dir.write("huge", bytesOf(std::string(140000, 'h')))});
    EXPECT_EQ(full.error, "agat: " + image + ": " + dir.file("huge") +
                              ": needs 554 sectors, the volume has 524 free\n");
    EXPECT_EQ(full.exitStatus, 1);
}

TEST(AgatPut, UsageErrors) {
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"put", "x.dsk"}, "agat: put needs an image and a file\n"},
        {{"put", "x.dsk", "a", "b", "--as", "N"}, "agat: --as names one file\n"},
        {{"put", "x.dsk", "a", "--as", std::string(30, 'N')},
         "agat: --as takes a name of 1 to 29 characters\n"},
        {{"put", "x.dsk", "a", "--as", "a{b"},
         "agat: --as a{b: \"{\" (U+007B) has no Agat code; --lossy stores a substitute\n"},
        {{"put", "x.dsk", "a", "--as", "a{b}"},
         "agat: --as a{b}: \"{\" (U+007B), \"}\" (U+007D) have no Agat code; --lossy stores "
         "substitutes\n"},
        {{"put", "x.dsk", "a", "--as", "a\nb"},
         "agat: --as a\nb: the Agat has no code for a character of it\n"},
        {{"put", "x.dsk", "/dev/fd/63"},
         "agat: /dev/fd/63 needs --as: an unnamed pipe or stream has no name to store under\n"},
        {{"put", "x.dsk", "a", "/proc/self/fd/3"},
         "agat: /proc/self/fd/3 needs --as: an unnamed pipe or stream has no name to store "
         "under\n"},
        {{"put", "x.dsk", "/proc/812/fd/0"},
         "agat: /proc/812/fd/0 needs --as: an unnamed pipe or stream has no name to store under\n"},
        {{"put", "x.dsk", "/dev/stdin"},
         "agat: /dev/stdin needs --as: an unnamed pipe or stream has no name to store under\n"},
        {{"put", "x.dsk", "-"}, "agat: - needs --as: standard input has no name to store under\n"},
        {{"put", "x.dsk", "a", "-"},
         "agat: - needs --as: standard input has no name to store under\n"},
        {{"put", "x.dsk", "-", "-", "--as", "N"}, "agat: --as names one file\n"},
    };
    for (const auto& c : cases) {
        const ProcessResult result = agat(c.arguments);
        EXPECT_EQ(result.error, c.error + "Try 'agat put --help'.\n");
        EXPECT_EQ(result.exitStatus, 2);
    }
}

// "Привет" in code page 866, as iconv -t cp866 makes it: 0xE0 0xA8 0xA2 of it happen to be
// the UTF-8 of "ਢ", but the rest is not UTF-8, so the text is read as code page 866.
TEST(AgatPut, ACodePage866TextIsDetectedAndStoredAsItsCharacters) {
    TempDir dir;
    const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
    const std::string file = dir.write("p.txt", bytesOf("\x8F\xE0\xA8\xA2\xA5\xE2\n"));
    const ProcessResult put = agat({"put", image, file});
    EXPECT_EQ(put.error, "");
    EXPECT_EQ(put.exitStatus, 0);
    EXPECT_EQ(agat({"cat", image, "P.TXT"}).output, "Привет\n");

    // --encoding still forces one: told UTF-8, the same bytes are refused byte by byte.
    const std::string other = dir.write("other.dsk", VolumeBuilder().build());
    const ProcessResult told = agat({"put", other, file, "--encoding", "utf-8"});
    EXPECT_EQ(told.exitStatus, 1);
    EXPECT_NE(told.error.find("read as UTF-8, as --encoding says\n"), std::string::npos)
        << told.error;
}

// A UTF-8 text with one stray byte is read as code page 866, and the refusal says so and
// where that byte is, so that the stray byte can be found.
TEST(AgatPut, ARefusalOfADetectedCodePage866TextSaysWhereTheTextIsNotUtf8) {
    TempDir dir;
    const Bytes before = VolumeBuilder().build();
    const std::string image = dir.write("disk.dsk", before);
    const std::string file = dir.write("stray.txt", bytesOf("ab\r\ncd\ne\xB0\n"));
    const ProcessResult put = agat({"put", image, file});
    EXPECT_EQ(put.error, "agat: " + file + ": line 3: \"░\" (U+2591) has no Agat code\n" +
                             "agat: " + file +
                             ": 1 character in all has no Agat code; --lossy stores substitutes; "
                             "read as code page 866, since line 3 is not UTF-8 (--encoding "
                             "utf-8 reads it as UTF-8)\n");
    EXPECT_EQ(put.exitStatus, 1);
    EXPECT_TRUE(sameImage(before, readFileBytes(image)));
}

// report-2023.txt and report-2024.txt both make REPORT-2.TXT. The second is refused pointing
// at --as, never at --replace, which would overwrite the text this same run has stored; with
// --replace given, it is refused all the same.
TEST(AgatPut, TwoFilesThatMakeOneAgatNameKeepTheFirstAndPointTheSecondAtAs) {
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "with --replace" : "without --replace");
        TempDir dir;
        const std::string image = dir.write("disk.dsk", VolumeBuilder().build());
        const std::string first = dir.write("report-2023.txt", bytesOf("first\n"));
        const std::string second = dir.write("report-2024.txt", bytesOf("second\n"));
        std::vector<std::string> arguments = {"put", image, first, second};
        if (replace) arguments.push_back("--replace");
        const ProcessResult put = agat(arguments);
        EXPECT_EQ(put.error, "agat: " + image + ": " + second +
                                 ": makes the Agat name REPORT-2.TXT, as " + first +
                                 " does; --as gives it another\n");
        EXPECT_EQ(put.exitStatus, 1);
        EXPECT_EQ(agat({"cat", image, "REPORT-2.TXT"}).output, "first\n");
        EXPECT_EQ(agat({"ls", image}).output, "title: \nT     1  REPORT-2.TXT0\nfree: 526\n");
    }
}

// Ё has no Agat code; in a name made from a path it once became a leading blank.
TEST(AgatPut, ACharacterTheAgatLacksInAFilesNameRefusesItUnlessLossy) {
    TempDir dir;
    const Bytes before = VolumeBuilder().build();
    const std::string image = dir.write("disk.dsk", before);
    const std::string file = dir.write("ёж.txt", bytesOf("text\n"));
    const ProcessResult refused = agat({"put", image, file});
    EXPECT_EQ(refused.error, "agat: " + file +
                                 ": \"ё\" (U+0451) in its name has no Agat code; --as gives "
                                 "another name, --lossy a substitute\n");
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_TRUE(sameImage(before, readFileBytes(image)));

    const ProcessResult typed = agat({"put", image, file, "--as", "ЁЖ"});
    EXPECT_EQ(typed.error,
              "agat: --as ЁЖ: \"Ё\" (U+0401) has no Agat code; --lossy stores a substitute\n"
              "Try 'agat put --help'.\n");
    EXPECT_EQ(typed.exitStatus, 2);
    EXPECT_TRUE(sameImage(before, readFileBytes(image)));

    // With substitutes, Ё is stored as Е: lower case from the path, the capital from --as.
    ASSERT_EQ(agat({"put", image, file, "--lossy"}).exitStatus, 0);
    EXPECT_EQ(agat({"cat", image, "еж.TXT"}).output, "text\n");
    ASSERT_EQ(agat({"put", image, file, "--as", "ЁЖ", "--lossy"}).exitStatus, 0);
    EXPECT_EQ(agat({"cat", image, "ЕЖ"}).output, "text\n");
}

// The image a put of one text makes of partlyUsedVolume(), FILE given as `file` and
// `input` on standard input.
Bytes imageAfterPut(const TempDir& dir, const std::string& imageName, const std::string& file,
                    std::string_view input, const std::vector<std::string>& options) {
    const std::string image = dir.write(imageName, partlyUsedVolume());
    std::vector<std::string> arguments = {"put", image, file};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const ProcessResult put = runProcess(AGAT_BINARY, arguments, input);
    EXPECT_EQ(put.error, "");
    EXPECT_EQ(put.exitStatus, 0);
    return readFileBytes(image);
}

// 106,890 bytes of UTF-8 in five parts: more than a pipe holds, so it comes in many reads.
const std::string PIPED_TEXT = longText(1800, MOSCOW_UTF8);
const std::vector<std::string> AS_NOTE = {"--as", "NOTE.TXT"};

// "-" is standard input, read to its end and stored as the same text from a regular file.
TEST(AgatPutFromAStream, DashReadsStandardInputToItsEnd) {
    TempDir dir;
    const Bytes fromFile =
        imageAfterPut(dir, "file.dsk", dir.write("T", bytesOf(PIPED_TEXT)), "", AS_NOTE);
    EXPECT_EQ(listFiles(fromFile).size(), 7u);  // FIRST, SECOND and NOTE.TXT0 to NOTE.TXT4
    EXPECT_TRUE(sameImage(fromFile, imageAfterPut(dir, "pipe.dsk", "-", PIPED_TEXT, AS_NOTE)));
}

TEST(AgatPutFromAStream, DevStdinIsReadToItsEnd) {
    if (const char* why = whyNoDeviceFiles()) GTEST_SKIP() << why;
    TempDir dir;
    const Bytes fromFile =
        imageAfterPut(dir, "file.dsk", dir.write("T", bytesOf(PIPED_TEXT)), "", AS_NOTE);
    EXPECT_TRUE(
        sameImage(fromFile, imageAfterPut(dir, "pipe.dsk", "/dev/stdin", PIPED_TEXT, AS_NOTE)));
}

// A shell's <(...) hands over /dev/fd/63: a path whose last part names no file. Here the
// pipe is standard input's, /dev/fd/0: without --as it is refused before anything is read,
// and with it read to its end as "-" is.
TEST(AgatPutFromAStream, ADevFdPathNeedsAsAndIsThenReadToItsEnd) {
    if (const char* why = whyNoDeviceFiles()) GTEST_SKIP() << why;
    if (!fileExists("/dev/fd/0")) GTEST_SKIP() << "this system has no /dev/fd";
    TempDir dir;
    const std::string image = dir.write("disk.dsk", partlyUsedVolume());
    const ProcessResult unnamed = runProcess(AGAT_BINARY, {"put", image, "/dev/fd/0"}, "x\n");
    EXPECT_EQ(unnamed.error,
              "agat: /dev/fd/0 needs --as: an unnamed pipe or stream has no name to store "
              "under\nTry 'agat put --help'.\n");
    EXPECT_EQ(unnamed.exitStatus, 2);
    EXPECT_TRUE(sameImage(partlyUsedVolume(), readFileBytes(image)));

    const Bytes fromFile =
        imageAfterPut(dir, "file.dsk", dir.write("T", bytesOf(PIPED_TEXT)), "", AS_NOTE);
    EXPECT_TRUE(
        sameImage(fromFile, imageAfterPut(dir, "pipe.dsk", "/dev/fd/0", PIPED_TEXT, AS_NOTE)));
}

// A FIFO is named after its path as a regular file is.
TEST(AgatPutFromAStream, AFifoIsReadToItsEnd) {
    if (const char* why = whyNoFifo()) GTEST_SKIP() << why;
    TempDir dir;
    const std::string text = longText(600, MOSCOW_UTF8);  // 35,290 bytes, two parts
    const Bytes fromFile =
        imageAfterPut(dir, "file.dsk", dir.write("NOTE.TXT", bytesOf(text)), "", {});
    makeFolder(dir.file("fifo"));
    const std::string fifo = dir.file("fifo/NOTE.TXT");
    Bytes fromFifo;
    {
        FifoWriter writer(fifo, text);
        fromFifo = imageAfterPut(dir, "fifo.dsk", fifo, "", {});
    }
    EXPECT_TRUE(sameImage(fromFile, fromFifo));
}

// Four bytes of UTF-8 a character, 573,440 bytes could still be the 143,360 characters of a
// volume; a stream is refused as too long once the 573,441st has come.
TEST(AgatPutFromAStream, IsRefusedAsTooLongOneBytePastTheLongestInput) {
    TempDir dir;
    const Bytes blank = VolumeBuilder().build();
    const std::string image = dir.write("disk.dsk", blank);
    const ProcessResult longest =
        runProcess(AGAT_BINARY, {"put", image, "-", "--as", "A"}, std::string(573440, 'a'));
    EXPECT_EQ(longest.error,
              "agat: " + image + ": -: needs 2270 sectors, the volume has 528 free\n");
    EXPECT_EQ(longest.exitStatus, 1);
    const ProcessResult over =
        runProcess(AGAT_BINARY, {"put", image, "-", "--as", "A"}, std::string(573441, 'a'));
    EXPECT_EQ(over.error, "agat: -: too long for an Agat volume\n");
    EXPECT_EQ(over.exitStatus, 1);
    EXPECT_TRUE(sameImage(blank, readFileBytes(image)));
}

TEST(AgatPutFromAStream, AnEndlessOneIsRefusedAsTooLong) {
    if (const char* why = whyNoDeviceFiles()) GTEST_SKIP() << why;
    TempDir dir;
    const Bytes blank = VolumeBuilder().build();
    const std::string image = dir.write("disk.dsk", blank);
    const ProcessResult result = agat({"put", image, "/dev/zero"});
    EXPECT_EQ(result.error, "agat: /dev/zero: too long for an Agat volume\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(sameImage(blank, readFileBytes(image)));
}

// agat put in-process on a blank volume, its files in memory.
struct PutRun {
    explicit PutRun(Bytes input = {}) : files(disk, std::move(input)) {}
    int go(const std::vector<std::string>& arguments) {
        return AgatTool(files, streams, HostEncoding::utf8(), arguments).run();
    }

    MemoryDisk disk{VolumeBuilder().build(), {}, {}, 0, false, {}};
    MemoryFiles files;
    RecordingStreams streams;
};

TEST(AgatPutFromAStream, InProcessAStreamIsStoredAsARegularFileIs) {
    const Bytes text = bytesOf("piped\ntext\n");
    PutRun regular(text);
    ASSERT_EQ(regular.go({"put", "disk.dsk", "T", "--as", "P"}), 0);

    PutRun dash(bytesOf("the file, not standard input\n"));
    dash.files.standardInput = text;
    EXPECT_EQ(dash.go({"put", "disk.dsk", "-", "--as", "P"}), 0);
    EXPECT_EQ(dash.streams.error, "");
    EXPECT_EQ(dash.files.streamBytesRead, 11u);
    EXPECT_TRUE(sameImage(regular.disk.bytes, dash.disk.bytes));

    PutRun pipe(text);
    pipe.files.inputIsStream = true;
    EXPECT_EQ(pipe.go({"put", "disk.dsk", "T", "--as", "P"}), 0);
    EXPECT_EQ(pipe.files.streamBytesRead, 11u);
    EXPECT_TRUE(sameImage(regular.disk.bytes, pipe.disk.bytes));
}

TEST(AgatPutFromAStream, InProcessOneIsReadNoFurtherThanOneBytePastTheLongestInput) {
    PutRun run;
    run.files.standardInput = Bytes(600000, 'a');
    EXPECT_EQ(run.go({"put", "disk.dsk", "-", "--as", "A"}), 1);
    EXPECT_EQ(run.streams.error, "agat: -: too long for an Agat volume\n");
    EXPECT_EQ(run.files.streamBytesRead, 573441u);
    EXPECT_TRUE(run.disk.writes.empty());
}

TEST(AgatPutFromAStream, InProcessOneThatEndsInAnErrorIsRefused) {
    PutRun run(bytesOf("abc"));
    run.files.inputIsStream = true;
    run.files.streamFails = true;
    EXPECT_EQ(run.go({"put", "disk.dsk", "T", "--as", "A"}), 1);
    EXPECT_EQ(run.streams.error, "agat: T: cannot be read whole\n");
    EXPECT_TRUE(run.disk.writes.empty());
}

}  // namespace

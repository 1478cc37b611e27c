// Names as users type them to agat: Cyrillic in either case, patterns for lock, unlock and
// mv, and a name asked of the one volume of a two-volume image that the other has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runners.h"
#include "temp_dir.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

std::string fileText(const std::string& path) {
    const Bytes bytes = readFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// put names the text after its file, small letters kept; cat finds it typed in capitals,
// and ls still shows it as stored.
TEST(AgatTypedNames, ATextPutUnderASmallCyrillicNameIsFoundByItsCapitals) {
    TempDir dir;
    const std::string image = dir.write("img.dsk", VolumeBuilder().build());
    const std::string text = dir.write("привет.txt", bytesOf("hello\n"));
    ASSERT_EQ(agat({"put", image, text}).exitStatus, 0);
    for (const std::string typed : {"ПРИВЕТ.TXT", "привет.txt", "Привет.Txt", "П*", "?РИВЕТ.*"}) {
        SCOPED_TRACE(typed);
        const ProcessResult cat = agat({"cat", image, typed});
        EXPECT_EQ(cat.output, "hello\n");
        EXPECT_EQ(cat.error, "");
        EXPECT_EQ(cat.exitStatus, 0);
    }
    EXPECT_EQ(agat({"ls", image}).output, "title: \nT     1  привет.TXT0\nfree: 526\n");
    EXPECT_EQ(agat({"cat", image, "ПРИВЕД.TXT"}).error,
              "agat: " + image + ": ПРИВЕД.TXT: no such file\n");
}

// LETTER, LIST, LOG and NOTE, all texts, none locked.
Bytes fourTexts() {
    VolumeBuilder builder;
    for (const char* name : {"LETTER", "LIST", "LOG", "NOTE"}) {
        builder.textFile(agatCodes(name), agatCodes(name));
    }
    return builder.build();
}

TEST(AgatTypedNames, LockUnlockAndMvTakePatternsAndMvRenamesOneFileOnly) {
    const std::string untouched =
        "title: \nT     1  LETTER\nT     1  LIST\nT     1  LOG\nT     1  NOTE\nfree: 520\n";
    const struct {
        const char* what;
        std::vector<std::vector<std::string>> runs;  // each after "agat", IMAGE put second
        std::string error;                           // of the last run, after "agat: IMAGE: "
        std::string listing;                         // ls afterwards
    } cases[] = {
        {"lock a pattern",
         {{"lock", "L*"}},
         "",
         "title: \nT*    1  LETTER\nT*    1  LIST\nT*    1  LOG\nT     1  NOTE\nfree: 520\n"},
        {"unlock a pattern",
         {{"lock", "L*"}, {"unlock", "L?ST", "LO*"}},
         "",
         "title: \nT*    1  LETTER\nT     1  LIST\nT     1  LOG\nT     1  NOTE\nfree: 520\n"},
        {"lock a pattern that matches nothing", {{"lock", "Z*"}}, "no file matches Z*", untouched},
        {"lock a pattern beside a name not there: nothing locked",
         {{"lock", "L*", "GONE"}},
         "GONE: no such file",
         untouched},
        {"mv a pattern that matches one file",
         {{"mv", "N*", "MEMO"}},
         "",
         "title: \nT     1  LETTER\nT     1  LIST\nT     1  LOG\nT     1  MEMO\nfree: 520\n"},
        {"mv a pattern that matches several files",
         {{"mv", "L*", "X"}},
         "'L*' matches 3 files; mv renames one",
         untouched},
        {"mv a pattern that matches nothing", {{"mv", "Z*", "X"}}, "no file matches Z*", untouched},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string image = dir.write("four.dsk", fourTexts());
        ProcessResult last;
        for (std::vector<std::string> run : c.runs) {
            run.insert(run.begin() + 1, image);
            last = agat(run);
        }
        EXPECT_EQ(last.error, c.error.empty() ? "" : "agat: " + image + ": " + c.error + "\n");
        EXPECT_EQ(last.exitStatus, c.error.empty() ? 0 : 1);
        EXPECT_EQ(agat({"ls", image}).output, c.listing);
    }
}

// The example image two_volumes.dsk in small: LETTER on part 1, СТИХИ on part 2 (stored as
// the importer stores it, С Т Х at the Latin capitals' codes).
Bytes twoVolumesExample() {
    VolumeBuilder first, second;
    first.title(agatCodes("TOM 1"));
    first.textFile(agatCodes("LETTER"), agatCodes("DEAR"));
    second.title(agatCodes("TOM 2"));
    second.textFile({0xC3, 0xD4, 0xE9, 0xD8, 0xE9}, agatCodes("VERSE"));
    Bytes both = first.build();
    const Bytes back = second.build();
    both.insert(both.end(), back.begin(), back.end());
    return both;
}

TEST(AgatTypedNames, ANameTheOtherVolumeHasIsSaidToBeThere) {
    TempDir dir;
    const std::string image = dir.write("two_volumes.dsk", twoVolumesExample());
    const std::string out = dir.file("out");
    const struct {
        const char* what;
        std::vector<std::string> arguments;  // IMAGE put second
        std::string error;                   // after "agat: IMAGE: "
    } cases[] = {
        {"cat, part 1 by default",
         {"cat", "СТИХИ"},
         "СТИХИ: no such file (part 2 has it: --part 2)"},
        {"cat in small letters", {"cat", "стихи"}, "стихи: no such file (part 2 has it: --part 2)"},
        {"cat a pattern", {"cat", "С*"}, "no file matches С* (part 2 has matches: --part 2)"},
        {"cat --part 2 for part 1's name",
         {"cat", "--part", "2", "LETTER"},
         "LETTER: no such file (part 1 has it: --part 1)"},
        {"cat a name neither has", {"cat", "НЕТ"}, "НЕТ: no such file"},
        {"get", {"get", "СТИХИ", "-o", out}, "СТИХИ: no such file (part 2 has it: --part 2)"},
        {"rm", {"rm", "СТИХИ"}, "СТИХИ: no such file (part 2 has it: --part 2)"},
        {"lock", {"lock", "СТИХИ"}, "СТИХИ: no such file (part 2 has it: --part 2)"},
        {"mv", {"mv", "СТИХИ", "X"}, "СТИХИ: no such file (part 2 has it: --part 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin() + 1, image);
        const ProcessResult result = agat(arguments);
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(result.error, "agat: " + image + ": " + c.error + "\n");
        EXPECT_EQ(result.exitStatus, 1);
    }
    EXPECT_EQ(agat({"cat", "--part", "2", image, "стихи"}).output, "VERSE");
    EXPECT_EQ(agat({"get", "--part", "2", image, "СТИХИ", "-o", out}).exitStatus, 0);
    // The file takes the name as stored, С Т Х as the Latin letters, in part 2's folder.
    EXPECT_EQ(fileText(out + "/part2/CTИXИ"), "VERSE");
}

// An image of one volume has no other part to name.
TEST(AgatTypedNames, AnImageOfOneVolumeNamesNoOtherPart) {
    TempDir dir;
    const std::string image = dir.write("one.dsk", fourTexts());
    EXPECT_EQ(agat({"cat", image, "СТИХИ"}).error, "agat: " + image + ": СТИХИ: no such file\n");
}

}  // namespace

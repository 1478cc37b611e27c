// agat's words for the refusals of put, mv and the characters a text or a name lacks codes
// for, each case with the sentence written out: counts of one read in the singular, and no
// stray colon between a name and what is said of it.
#include "refusal_words.h"

#include <gtest/gtest.h>

#include <string>

#include "store_operation.h"
#include "text_for_agat.h"
#include "unstorable_words.h"

namespace {

using Outcome = StoreResult::Outcome;

// The two numbers of a result are what is needed and what is free. The noun follows the needed
// count, so 1 gives "1 sector" and 554 gives "554 sectors", while a free count of 0 or 1 is
// printed without a noun. The outcomes stored, exists and locked show no count, and a file that
// was stored leaves nothing to say.
TEST(RefusalWords, StoreRefusalsCountInTheSingularAndThePlural) {
    const struct {
        StoreResult result;
        std::string said;
    } cases[] = {
        {{Outcome::stored, 0, 0}, ""},
        {{Outcome::exists, 0, 0}, "REPORT-2.TXT is on the image already (--replace replaces it)"},
        {{Outcome::noRoom, 1, 0}, "r.txt: needs 1 sector, the volume has 0 free"},
        {{Outcome::noRoom, 554, 524}, "r.txt: needs 554 sectors, the volume has 524 free"},
        {{Outcome::locked, 0, 0}, "REPORT-2.TXT is locked (--force replaces it)"},
        {{Outcome::noCatalogRoom, 1, 0},
         "REPORT-2.TXT: needs 1 catalog entry, the catalog has 0 free; nothing was stored"},
        {{Outcome::noCatalogRoom, 2, 1},
         "REPORT-2.TXT: needs 2 catalog entries, the catalog has 1 free; nothing was stored"},
    };
    for (const auto& c : cases) {
        // Both names are passed because the outcomes differ in which one they speak of: a lack of
        // sectors is told of the host file r.txt, the other refusals of REPORT-2.TXT on the image.
        EXPECT_EQ(storeRefusal(c.result, "REPORT-2.TXT", "r.txt"), c.said);
    }
}

// The first argument is the file being refused and the third the one it collides with, so swapping
// them would point the user at the wrong file.
TEST(RefusalWords, TheSecondOfTwoFilesThatMakeOneNameIsPointedAtAs) {
    EXPECT_EQ(sameNameRefusal("report-2024.txt", "REPORT-2.TXT", "report-2023.txt"),
              "report-2024.txt: makes the Agat name REPORT-2.TXT, as report-2023.txt does; --as "
              "gives it another");
    EXPECT_EQ(unnamedStreamRefusal("/dev/fd/63"),
              "/dev/fd/63 needs --as: an unnamed pipe or stream has no name to store under");
}

TEST(RefusalWords, ARenameToATakenNameHasNoStrayColon) {
    // The old name is passed before the new one, and the sentence speaks of NOTE alone, since that
    // is the name in the way.
    EXPECT_EQ(renameRefusal({RenameResult::Outcome::nameTaken}, "LETTER", "NOTE"),
              "NOTE is on the image already");
    EXPECT_EQ(renameRefusal({RenameResult::Outcome::renamed}, "LETTER", "NOTE"), "");
}

PreparedText refusedText(std::uint64_t count, TextEncoding encoding, EncodingChoice choice,
                         unsigned badLine) {
    PreparedText text;
    text.refusal = TextRefusal::unstorable;
    text.unstorableCount = count;
    text.encoding = encoding;
    text.choice = choice;
    text.firstNonUtf8Line = badLine;
    return text;
}

// The reason given depends on the encoding and on how it was chosen together, so the four cases
// pair both encodings with both choices. The count of 1 also checks that the verb turns to "has".
TEST(UnstorableWords, TheLastLineSaysHowManyAndTheEncodingTakenAndWhy) {
    const struct {
        PreparedText text;
        std::string said;
    } cases[] = {
        {refusedText(1, TextEncoding::utf8, EncodingChoice::detected, 0),
         "1 character in all has no Agat code; --lossy stores substitutes; read as UTF-8, since "
         "it is well-formed UTF-8"},
        {refusedText(3, TextEncoding::cp866, EncodingChoice::detected, 3),
         "3 characters in all have no Agat code; --lossy stores substitutes; read as code page "
         "866, since line 3 is not UTF-8 (--encoding utf-8 reads it as UTF-8)"},
        {refusedText(2, TextEncoding::cp866, EncodingChoice::told, 0),
         "2 characters in all have no Agat code; --lossy stores substitutes; read as code page "
         "866, as --encoding says"},
        {refusedText(7, TextEncoding::utf8, EncodingChoice::told, 0),
         "7 characters in all have no Agat code; --lossy stores substitutes; read as UTF-8, as "
         "--encoding says"},
    };
    for (const auto& c : cases) EXPECT_EQ(textUnstorableTotal(c.text), c.said);
}

TEST(UnstorableWords, ANamesCharactersAreNamedAsATextsAre) {
    // fromPath decides both the words "in its name" and whether --as is offered as a way out.
    // Characters are listed as they occur, repeats included, and at most five are spelled out:
    // seven braces give five and "2 more".
    const struct {
        const char* cp866Name;
        bool fromPath;
        bool terminalIsUtf8;
        std::string said;
    } cases[] = {
        {"\xF1\xA6.txt", true, true,
         "\"ё\" (U+0451) in its name has no Agat code; --as gives another name, --lossy a "
         "substitute"},
        {"\xF1\xF0.txt", true, true,
         "\"ё\" (U+0451), \"Ё\" (U+0401) in its name have no Agat code; --as gives another "
         "name, --lossy substitutes"},
        // A terminal that is not UTF-8 is shown the code page 866 code.
        {"\xF1\xA6", false, false,
         "\"\xF1\" (U+0451) has no Agat code; --lossy stores a substitute"},
        {"{}", false, true,
         "\"{\" (U+007B), \"}\" (U+007D) have no Agat code; --lossy stores substitutes"},
        {"{{{{{{{", false, true,
         "\"{\" (U+007B), \"{\" (U+007B), \"{\" (U+007B), \"{\" (U+007B), \"{\" (U+007B) and 2 "
         "more have no Agat code; --lossy stores substitutes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cp866Name);
        const PreparedText name = readyName(c.cp866Name, TextEncoding::cp866, false);
        // An ASSERT, so a name that is not refused ends the test here: the sentence compared below
        // only has a meaning for a refused name.
        ASSERT_EQ(name.refusal, TextRefusal::unstorable);
        EXPECT_EQ(unstorableInName(name, c.terminalIsUtf8, c.fromPath), c.said);
    }
}

}  // namespace

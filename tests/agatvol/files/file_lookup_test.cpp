/*
 * Runs lookUp and groupFiles on catalogs made up in memory, so that no disk image or volume is
 * needed to test how a name finds its files. The tests describe a catalog as short Entry lists,
 * and catalogOf gives those entries the slots and sizes that a catalog read from a disk would
 * have. What comes back is flattened to strings, so one comparison covers the files found, the
 * order of their parts and the wording of the problems. The order of the entries is part of the
 * input: it decides the numbers in a list of namesakes and the place of a file in the result.
 */
#include "file_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "read_words.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr FileTypeCode TEXT = 0x00;
constexpr FileTypeCode BINARY = 0x04;
// Bit 7 marks the file as locked and the other bits hold the type, so a lookup that takes texts
// alone must still accept this one.
constexpr FileTypeCode LOCKED_TEXT = 0x80;

struct Entry {
    Bytes name;
    FileTypeCode type = TEXT;
};

Entry text(const std::string& ascii) {
    return {agatCodes(ascii), TEXT};
}

Entry binary(const std::string& ascii) {
    return {agatCodes(ascii), BINARY};
}

// Seven entries fill a catalog sector and the sectors run down from 15 on track 17, so the entry
// at index 8 gets index 1 in sector 14. Each entry thus has a slot of its own for up to 112
// entries.
std::vector<ListedEntry> catalogOf(const std::vector<Entry>& entries) {
    std::vector<ListedEntry> catalog;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CatalogSlot slot{unsigned(i % 7), {17, std::uint8_t(15 - i / 7)}};
        // The size of 1 is what the expected messages show as "(1 sector)".
        catalog.push_back({entries[i].name, entries[i].type, 1, {1, std::uint8_t(i)}, slot});
    }
    return catalog;
}

// What a lookup found, as "NAME0+NAME1 | OTHER", the entries' names as stored in ASCII, and
// the problems after a "!".
std::string described(const Lookup& lookup) {
    std::string text;
    for (const StoredFile& file : lookup.files) {
        if (!text.empty()) text += " | ";
        for (const ListedEntry& entry : file.entries) {
            // Entries are compared by address, not by value, so a later entry that equals the
            // first still gets its "+".
            if (&entry != &file.entries.front()) text += "+";
            // Clearing bit 7 turns 0xC1 into A, but it would also show the small letter code 0x43
            // as a capital C. Small letters are told apart in the problem texts alone.
            for (std::uint8_t code : entry.name) text += char(code & 0x7F);
        }
    }
    for (const LookupProblem& problem : lookup.problems) text += "!" + lookupProblemText(problem);
    return text;
}

struct LookupCase {
    const char* what;
    std::vector<Entry> catalog;
    std::string name;  // code page 866, as typed
    NameQuery query;
    std::string found;
};

// The leading false lifts the limit to texts that the default query {} has. With patterns false, *
// and ? in the name are plain characters.
NameQuery anyType(std::optional<FileTypeCode> type = std::nullopt, bool patterns = true) {
    return {false, type, patterns};
}

TEST(LookUp, FollowsTheOneRuleForNamesPartsTypesAndPatterns) {
    // In the row "a gap", A has no entry of its own, A0 starts a split text and digit 1 is missing
    // before A2, so a problem comes back and no file. The row with "A:" guards the upper end of
    // the digits, since ":" is the character right after "9".
    const LookupCase cases[] = {
        {"a prefix is no split text", {text("LETTER")}, "LETTE", {}, "!LETTE: no such file"},
        {"the exact name", {text("LETTER"), text("LETTE0")}, "LETTER", {}, "LETTER"},
        {"parts in order of their digits",
         {text("NOTE1"), text("NOTE0"), text("NOTE2")},
         "note",
         {},
         "NOTE0+NOTE1+NOTE2"},
        {"a sibling is not a part", {text("NAME0"), text("NAMEX")}, "NAME", {}, "NAME0"},
        {"the sibling by its own name", {text("NAME0"), text("NAMEX")}, "NAMEX", {}, "NAMEX"},
        {"the exact entry wins over the parts",
         {text("README0"), text("README")},
         "README",
         {},
         "README"},
        {"a gap", {text("A0"), text("A2")}, "A", {}, "!A1 is missing: the parts have a gap"},
        {"parts end at 9: A: is a text of its own",
         {text("A0"), text("A1"), text("A:")},
         "A",
         {},
         "A0+A1"},
        {"no part 0, no split text", {text("B1"), text("B2")}, "B", {}, "!B: no such file"},
        {"a part digit twice: two texts of one name",
         {text("C0"), {{0x43, 0xB0}, TEXT}},  // "c0" in a small letter
         "C",
         {},
         "!C names 2 texts (--entry 1 to 2 chooses one): 1 C0 (1 sector), 2 c0 (1 sector)"},
        {"two entries of one name",
         {text("TWICE"), {{0x54, 0x57, 0x49, 0x43, 0x45}, TEXT}},
         "Twice",
         {},
         "!Twice names 2 texts (--entry 1 to 2 chooses one): 1 TWICE (1 sector), 2 twice (1 "
         "sector)"},
        {"a Cyrillic capital typed for its Latin look-alike",
         {text("CTAPT")},
         "\x91\x92\x80\x90\x92",  // СТАРТ
         {},
         "CTAPT"},
        {"a locked text is a text", {{agatCodes("SAFE"), LOCKED_TEXT}}, "SAFE", {}, "SAFE"},
        {"texts only: a binary beside a text of its name",
         {text("BIN"), binary("BIN")},
         "BIN",
         {},
         "BIN"},
        {"texts only: a binary is named as such",
         {binary("PROG")},
         "PROG",
         {},
         "!PROG is not a text (type B); --raw gives its bytes"},
        {"every type: the types listed",
         {text("BIN"), binary("BIN")},
         "BIN",
         anyType(),
         "!BIN names 2 files (--entry 1 to 2 chooses one): 1 BIN (T, 1 sector), 2 BIN (B, 1 "
         "sector)"},
        {"every type narrowed by --type",
         {text("BIN"), binary("BIN")},
         "BIN",
         anyType(BINARY),
         "BIN"},
        {"every type: a split text",
         {text("P0"), binary("P1"), text("P1")},
         "P",
         anyType(),
         "P0+P1"},
        {"a pattern over names and split texts in catalog order",
         {text("NOTE1"), text("LETTER"), text("NOTE0"), text("NOTES")},
         "NOTE*",
         {},
         "NOTE0+NOTE1 | NOTES"},
        {"? is one character", {text("AB"), text("ABC"), text("XBC")}, "?BC", {}, "ABC | XBC"},
        {"a pattern folds letters", {text("LETTER")}, "l*R", {}, "LETTER"},
        {"a name holding * that exists is no pattern",
         {text("NEW!*"), text("NEW!A")},
         "NEW!*",
         {},
         "NEW!*"},
        {"--exact: * is a character",
         {text("NEW!A")},
         "NEW!*",
         {true, {}, false},
         "!NEW!*: no such file"},
        {"a pattern that matches nothing", {text("A")}, "Z*", {}, "!no file matches Z*"},
        {"a pattern meets a split text with a gap",
         {text("G0"), text("G2"), text("GO")},
         "G*",
         {},
         "GO!G1 is missing: the parts have a gap"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(described(lookUp(catalogOf(c.catalog), c.name, c.query)), c.found);
    }
}

// NOTE1 stands before PROG in the catalog, yet NOTE is listed after it, where NOTE0 stands. NOTEX
// stays a file of its own because X is no digit, and G is listed in spite of its gap, with the
// problem beside it.
TEST(GroupFiles, ListsEachSplitTextOnceAtItsPartZeroAndEveryOtherEntryAtItsPlace) {
    const std::vector<ListedEntry> catalog =
        catalogOf({text("LETTER"), text("NOTE1"), binary("PROG"), text("NOTE0"), text("NOTEX"),
                   text("G0"), text("G2")});
    std::vector<std::string> names;
    for (const StoredFile& file : groupFiles(catalog)) {
        std::string name;
        for (std::uint8_t code : file.name) name += char(code & 0x7F);
        // The count is added for split files alone, so a text split into one part would read
        // "NAME/1" and not pass for an unsplit one.
        names.push_back(name + (file.split ? "/" + std::to_string(file.entries.size()) : "") +
                        (file.problem.empty() ? "" : " !" + file.problem));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"LETTER", "PROG", "NOTE/2", "NOTEX",
                                               "G/2 !G1 is missing: the parts have a gap"}));
}

}  // namespace

// Texts of one name: the importer never looks a name up, so the same PC file imported twice
// stands twice on the volume. Which entries make which text, and how a lookup chooses one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_part.h"
#include "memory_image.h"
#include "read_words.h"
#include "volume.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// An entry of a test volume: its name and its text, both plain ASCII (a name may be given
// in small letters, which the Agat stores as codes of their own).
struct Stored {
    std::string name;
    std::string text;
};

// "note0" becomes 0x4E 0x4F 0x54 0x45 0xB0: the letters move to the small range without bit 7,
// while the digit just gains it.
Bytes asciiCodes(const std::string& ascii) {
    Bytes codes;
    for (char c : ascii) {
        // Small Latin letters are 0x41-0x5A on the Agat, capitals and the rest have bit 7.
        codes.push_back(c >= 'a' && c <= 'z' ? std::uint8_t(c - 'a' + 0x41)
                                             : std::uint8_t(std::uint8_t(c) | 0x80));
    }
    return codes;
}

// The builder has to add one entry for each call, in this order, even for a name it already holds.
// The numbers in the expected results count entries in that order.
Bytes volumeOf(const std::vector<Stored>& entries) {
    VolumeBuilder builder;
    for (const Stored& entry : entries) {
        builder.textFile(asciiCodes(entry.name), agatCodes(entry.text));
    }
    return builder.build();
}

// The reverse of asciiCodes.
std::string asText(std::span<const std::uint8_t> codes) {
    std::string text;
    for (std::uint8_t code : codes) {
        // The small range is tested first, because clearing bit 7 alone would leave 0x4E as N
        // instead of n. Capitals start at 0xC1, above the range, and take the second branch.
        text += code >= 0x41 && code <= 0x5A ? char(code - 0x41 + 'a') : char(code & 0x7F);
    }
    return text;
}

// What a lookup found on the volume: each file as "K/N TEXT", its number among the files of
// its name and its text as read; each problem after a "!", "!usage:" when it is one of the
// request.
std::string found(Volume& volume, const Lookup& lookup) {
    // Reads the texts through the volume instead of comparing entries, so a wrong choice among
    // namesakes shows up as wrong text even when their names are the same.
    std::string said;
    for (const StoredFile& file : lookup.files) {
        if (!said.empty()) said += " | ";
        said += std::to_string(file.entry) + "/" + std::to_string(file.namesakes) + " ";
        // The callback may run several times for one file, so it appends each piece. The parts of
        // a split text follow one another with nothing between them, which is why some test texts
        // start with "-" to show the joint.
        volume.readText(file, [&](std::span<const std::uint8_t> piece) { said += asText(piece); });
    }
    for (const LookupProblem& problem : lookup.problems) {
        // The flag belongs to the whole lookup, not to one problem, so it picks the prefix for all
        // of them.
        said += (lookup.entryMisplaced ? "!usage:" : "!") + lookupProblemText(problem);
    }
    return said;
}

// Numbers count from 1. The rest of the query keeps its defaults, so texts alone are looked for
// and patterns still work, as the NO* case needs.
NameQuery entry(unsigned k) {
    NameQuery query;
    query.entry = k;
    return query;
}

// 300 characters do not fit in one sector of 256 bytes, so a listing can tell this text from a
// short namesake by its size.
const std::string LONG(300, 'L');  // two data sectors

// With NOTE1 "-A1", NOTE0 "A0", NOTE0 "B0" and NOTE1 "-B1" in the catalog, entry 2 takes the
// second NOTE0 and the second NOTE1 and reads "B0-B1". This pairing needs the same count of
// entries for each digit: two NOTE0 and one NOTE1 leave open which text the NOTE1 continues, so
// nothing is joined.
TEST(Namesakes, TheKthEntryOfEachDigitMakesTheKthTextOfTheName) {
    // Three outcomes of an entry number are kept apart. With a pattern or a name of one text it is
    // an error of the request, marked "!usage:". Beyond the last namesake it is an ordinary
    // problem, and for a name that is not there the answer is the usual "no such file".
    const struct {
        const char* what;
        std::vector<Stored> catalog;
        std::string name;
        NameQuery query;
        std::string found;
    } cases[] = {
        {"two texts of one part, listed",
         {{"NOTE0", "FIRST"}, {"NOTE0", LONG}},
         "NOTE",
         {},
         "!NOTE names 2 texts (--entry 1 to 2 chooses one): 1 NOTE0 (1 sector), 2 NOTE0 (2 "
         "sectors)"},
        {"the first", {{"NOTE0", "FIRST"}, {"NOTE0", "SECOND"}}, "NOTE", entry(1), "1/2 FIRST"},
        {"the second", {{"NOTE0", "FIRST"}, {"NOTE0", "SECOND"}}, "NOTE", entry(2), "2/2 SECOND"},
        {"beyond the last",
         {{"NOTE0", "FIRST"}, {"NOTE0", "SECOND"}},
         "NOTE",
         entry(3),
         "!NOTE names 2 texts, so --entry 3 names none"},
        {"parts mixed in the catalog: each digit's entries in their order",
         {{"NOTE1", "-A1"}, {"NOTE0", "A0"}, {"NOTE0", "B0"}, {"NOTE1", "-B1"}},
         "note",
         entry(2),
         "2/2 B0-B1"},
        {"parts mixed, listed",
         {{"NOTE1", "-A1"}, {"NOTE0", "A0"}, {"NOTE0", "B0"}, {"NOTE1", "-B1"}},
         "NOTE",
         {},
         "!NOTE names 2 texts (--entry 1 to 2 chooses one): 1 NOTE0+NOTE1 (2 sectors), 2 "
         "NOTE0+NOTE1 (2 sectors)"},
        {"three texts, a small letter among them",
         {{"NOTE0", "A"}, {"note0", "B"}, {"NOTE0", "C"}},
         "Note",
         entry(2),
         "2/3 B"},
        {"unequal counts join nothing",
         {{"NOTE0", "A0"}, {"NOTE1", "A1"}, {"NOTE0", LONG}},
         "NOTE",
         {},
         "!NOTE: its parts come in unequal numbers, so no text is joined from them: NOTE0 (1 "
         "sector), NOTE1 (1 sector), NOTE0 (2 sectors)"},
        {"unequal counts, not even with an entry number",
         {{"NOTE0", "A0"}, {"NOTE1", "A1"}, {"NOTE0", "B0"}},
         "NOTE",
         entry(1),
         "!NOTE: its parts come in unequal numbers, so no text is joined from them: NOTE0 (1 "
         "sector), NOTE1 (1 sector), NOTE0 (1 sector)"},
        {"one of the parts by its own name",
         {{"NOTE0", "A0"}, {"NOTE1", "A1"}, {"NOTE0", "B0"}},
         "NOTE0",
         entry(2),
         "2/2 B0"},
        {"a gap in texts of equal counts",
         {{"NOTE0", "A"}, {"NOTE0", "B"}, {"NOTE2", "C"}, {"NOTE2", "D"}},
         "NOTE",
         entry(1),
         "!NOTE1 is missing: the parts have a gap"},
        {"two entries of one name that is not split",
         {{"LETTER", "ONE"}, {"letter", "TWO"}},
         "LETTER",
         {},
         "!LETTER names 2 texts (--entry 1 to 2 chooses one): 1 LETTER (1 sector), 2 letter (1 "
         "sector)"},
        {"the second of them",
         {{"LETTER", "ONE"}, {"letter", "TWO"}},
         "LETTER",
         entry(2),
         "2/2 TWO"},
        {"beyond them",
         {{"LETTER", "ONE"}, {"letter", "TWO"}},
         "LETTER",
         entry(7),
         "!LETTER names 2 texts, so --entry 7 names none"},
        {"the entry of the name before the texts split under it",
         {{"NOTE0", "A"}, {"NOTE", "WHOLE"}, {"NOTE0", "B"}},
         "NOTE",
         {},
         "1/1 WHOLE"},
        {"an entry number for a name of one text",
         {{"NOTE", "WHOLE"}, {"NOTE0", "A"}, {"NOTE0", "B"}},
         "NOTE",
         entry(1),
         "!usage:--entry chooses among texts that share a name, and NOTE names one"},
        {"an entry number for a split text alone",
         {{"NOTE0", "A"}, {"NOTE1", "B"}},
         "NOTE",
         entry(1),
         "!usage:--entry chooses among texts that share a name, and NOTE names one"},
        {"an entry number for a pattern",
         {{"NOTE0", "A"}, {"NOTE0", "B"}},
         "NO*",
         entry(1),
         "!usage:--entry chooses among texts that share a name, and NO* is a pattern"},
        {"a pattern takes every text of the name",
         {{"NOTE0", "A"}, {"LETTER", "L"}, {"NOTE0", "B"}},
         "NO*",
         {},
         "1/2 A | 2/2 B"},
        {"a name not there, with an entry number",
         {{"NOTE0", "A"}},
         "MEMO",
         entry(1),
         "!MEMO: no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The image moves into the volume, but the bytes it works on stay in memory.disk. So
        // memory is declared first and is destroyed after the volume.
        MemoryImage memory(volumeOf(c.catalog));
        Volume volume(std::move(memory.image));
        EXPECT_EQ(found(volume, volume.find(c.name, c.query)), c.found);
    }
}

// Each file as "NAME K/N: ENTRY@PLACE+...", the places being the entries' indexes in the
// catalog, and "(unequal)" when its parts make no text.
std::vector<std::string> grouped(const std::vector<StoredFile>& files,
                                 const std::vector<ListedEntry>& catalog) {
    std::vector<std::string> said;
    for (const StoredFile& file : files) {
        std::string line = asText(file.name) + " " + std::to_string(file.entry) + "/" +
                           std::to_string(file.namesakes) + ":";
        for (const ListedEntry& entry : file.entries) {
            // Names repeat in these catalogs, so an entry's place is found by its slot, which no
            // other entry shares. The search has no end check: the files must have been grouped
            // from this same catalog.
            std::size_t place = 0;
            while (!(catalog[place].slot == entry.slot)) ++place;
            // The first entry follows the colon after a space and the later ones are joined with
            // "+", again told apart by address.
            line += &entry == &file.entries.front() ? ' ' : '+';
            line += asText(entry.name) + "@" + std::to_string(place);
        }
        if (file.unequalParts) line += " (unequal)";
        said.push_back(line);
    }
    return said;
}

// The first NOTE is listed before LETTER because its part 0 is at place 1, although its NOTE1 at
// place 0 comes earlier still. LETTER0 makes a split text that is also named LETTER, yet it is
// numbered 1/1, apart from the two whole entries LETTER and letter.
TEST(Namesakes, GroupingListsEachTextOfANameAtItsPartZeroWithItsNumber) {
    MemoryImage memory(volumeOf({{"NOTE1", "-A1"},
                                 {"NOTE0", "A0"},
                                 {"LETTER", "L"},
                                 {"NOTE0", "B0"},
                                 {"NOTE1", "-B1"},
                                 {"letter", "l"},
                                 {"ODD0", "O"},
                                 {"ODD0", "P"},
                                 {"ODD1", "Q"},
                                 {"LETTER0", "X"}}));
    Volume volume(std::move(memory.image));
    // The numbers after "@" are indexes into this list, which follows the order of the entries
    // given to volumeOf.
    const std::vector<ListedEntry> catalog = volume.entries();
    EXPECT_EQ(grouped(groupFiles(catalog), catalog), (std::vector<std::string>{
                                                         "NOTE 1/2: NOTE0@1+NOTE1@0",
                                                         "LETTER 1/2: LETTER@2",
                                                         "NOTE 2/2: NOTE0@3+NOTE1@4",
                                                         "letter 2/2: letter@5",
                                                         "ODD 1/1: ODD0@6+ODD0@7+ODD1@8 (unequal)",
                                                         "LETTER 1/1: LETTER0@9",
                                                     }));
}

// Taken apart, the entries go by their full names with the digit and are numbered anew: the two
// ODD0 become 1/2 and 2/2, and ODD1 is 1/1. They keep their catalog order and are not sorted by
// digit.
TEST(Namesakes, EntriesApartAreFilesOfTheirOwnNumberedByName) {
    MemoryImage memory(volumeOf({{"ODD0", "O"}, {"ODD1", "Q"}, {"ODD0", "P"}}));
    Volume volume(std::move(memory.image));
    const std::vector<ListedEntry> catalog = volume.entries();
    const std::vector<StoredFile> files = groupFiles(catalog);
    // Three entries in unequal numbers still form one file. The check must stop the test on
    // failure, since front() on an empty list is undefined.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(
        grouped(entriesApart(files.front()), catalog),
        (std::vector<std::string>{"ODD0 1/2: ODD0@0", "ODD1 1/1: ODD1@1", "ODD0 2/2: ODD0@2"}));
}

}  // namespace

// The changing operations as every front end calls them: a PC text readied for a volume, the
// name it goes under, a new volume's title, and the deletion, renaming and locking of files,
// each judged by the values it gives back, never by words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "blank_volume.h"
#include "change_of.h"
#include "expected_blank_image.h"
#include "file_name.h"
#include "host_encoding.h"
#include "memory_device.h"
#include "store_operation.h"
#include "utf8.h"
#include "volume.h"
#include "volume_builder.h"
#include "volume_change.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the text byte for byte, so a Cyrillic letter from a UTF-8 literal takes two places: "П\n"
// comes out as the three bytes 0xD0 0x9F 0x0A.
Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// "Привет" and a line end in code page 866.
const Bytes PRIVET_CP866 = {0x8F, 0xE0, 0xA8, 0xA2, 0xA5, 0xE2, 0x0A};

// An unstorable character cut down to the two values the tables below compare: the character as
// the input had it and the line it stood on, counted from 1.
struct Found {
    char32_t character;
    unsigned line;
    // EXPECT_EQ on two std::vector<Found> compares element by element, so without this operator
    // those checks would not compile.
    bool operator==(const Found&) const = default;
};

// Keeps the order of the report, so the comparisons check the sequence of the characters as well
// as which they are.
std::vector<Found> foundIn(const std::vector<Unstorable>& unstorable) {
    std::vector<Found> found;
    for (const Unstorable& u : unstorable) found.push_back({u.character, u.line});
    return found;
}

// The first two rows start from different bytes and must end in the same code page 866 bytes,
// which shows that the guess picked a different encoding for each.
TEST(PreparedText, ReadsTheEncodingToldOrGuessedAndRefusesWhatTheAgatLacks) {
    const struct {
        const char* what;
        Bytes pc;
        // std::nullopt leaves the encoding to be guessed from the bytes; a value is taken as told,
        // even where the bytes do not fit it, as the last row shows with 0xFF.
        std::optional<TextEncoding> encoding;
        // With substitutes allowed the text is no longer refused, but the characters replaced are
        // still reported: «b» becomes "b" in plain quotes, with refusal none and two entries in
        // the list.
        bool lossy;
        TextRefusal refusal;
        // Empty in each refused row: a refusal gives back no part of the text, not even the
        // characters before the first bad one.
        Bytes cp866;
        std::vector<Found> unstorable;
        // Compared on its own because the result carries it apart from the list; in these rows it
        // equals the length of the list.
        std::uint64_t count;
    } cases[] = {
        {"UTF-8, guessed",
         bytesOf("Привет\n"),
         std::nullopt,
         false,
         TextRefusal::none,
         PRIVET_CP866,
         {},
         0},
        {"code page 866, guessed: not well-formed UTF-8",
         PRIVET_CP866,
         std::nullopt,
         false,
         TextRefusal::none,
         PRIVET_CP866,
         {},
         0},
        {"UTF-8 told",
         bytesOf("Привет\n"),
         TextEncoding::utf8,
         false,
         TextRefusal::none,
         PRIVET_CP866,
         {},
         0},
        // Read as code page 866, each byte of the UTF-8 is a character of its own: П is
        // 0xD0 0x9F, and 0xD0 is ╨, which the Agat lacks.
        {"UTF-8 bytes told code page 866",
         bytesOf("П\n"),
         TextEncoding::cp866,
         false,
         TextRefusal::unstorable,
         {},
         {{U'\u2568', 1}},
         1},
        {"characters the Agat lacks, with their lines",
         bytesOf("a\n«b»\tc\n"),
         std::nullopt,
         false,
         TextRefusal::unstorable,
         {},
         {{U'«', 2}, {U'»', 2}, {U'\t', 2}},
         3},
        {"the same with substitutes",
         bytesOf("«b»\n"),
         std::nullopt,
         true,
         TextRefusal::none,
         bytesOf("\"b\"\n"),
         {{U'«', 1}, {U'»', 1}},
         2},
        {"a byte that is not UTF-8, told UTF-8",
         {0x41, 0xFF, 0x0A},
         TextEncoding::utf8,
         false,
         TextRefusal::unstorable,
         {},
         {{utf8::INVALID, 1}},
         1},
    };
    for (const auto& c : cases) {
        // All rows share the checks below, so a failure needs the row's description to show which
        // case it came from.
        SCOPED_TRACE(c.what);
        const PreparedText ready = prepareText(c.pc, c.encoding, c.lossy);
        EXPECT_EQ(ready.refusal, c.refusal);
        EXPECT_EQ(ready.cp866, c.cp866);
        EXPECT_EQ(foundIn(ready.unstorable), c.unstorable);
        EXPECT_EQ(ready.unstorableCount, c.count);
    }
}

// The limit is on the bytes of the PC text, not on what would be stored: 573,440 letters A are
// 573,440 characters, four times the 143,360 bytes of a volume, and are still taken here.
TEST(PreparedText, TakesTheLongestTextAnyVolumeCouldHoldAndRefusesOneByteMore) {
    // Four bytes of UTF-8 to a character at most: 4 * 143,360.
    EXPECT_EQ(prepareText(Bytes(573440, 'A'), std::nullopt, false).refusal, TextRefusal::none);
    const PreparedText longer = prepareText(Bytes(573441, 'A'), std::nullopt, false);
    EXPECT_EQ(longer.refusal, TextRefusal::tooLong);
    // A text refused for its length is not cut to fit: nothing of it comes back.
    EXPECT_EQ(longer.cp866, Bytes{});
}

// Both the slash and the backslash end a directory. The name keeps at most eight characters before
// the dot and three after it, and Latin letters become capitals: verylongname.text gives VERYLONG
// and TEX.
TEST(StoreName, ComesFromThePathsFileNameCutToWhatTheCatalogHolds) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"letter.txt", "LETTER.TXT"},
        {"C:\\docs\\note.txt", "NOTE.TXT"},
        {"/home/u/verylongname.text", "VERYLONG.TEX"},
    };
    for (const auto& c : cases) {
        const NameFromPath name = nameFromPath(c.path, TextEncoding::utf8, false);
        // The name goes through the same kind of preparation as a text, so its refusal is read
        // from the PreparedText inside the result.
        EXPECT_EQ(name.ready.refusal, TextRefusal::none) << c.path;
        EXPECT_EQ(name.catalogCodes, agatCodes(c.name)) << c.path;
    }
}

// Ё (0xF0, 0xF1 in code page 866) has no Agat code: a name with it is refused as a text is,
// where it would once have become a blank, and with substitutes takes Е.
TEST(StoreName, APathsCharacterTheAgatLacksRefusesTheNameUnlessLossy) {
    // The path's bytes are code page 866 here: 0xF1 is ё and 0xA6 is ж, so only the first of them
    // is at fault.
    const NameFromPath refused = nameFromPath("/home/u/\xF1\xA6.txt", TextEncoding::cp866, false);
    EXPECT_EQ(refused.ready.refusal, TextRefusal::unstorable);
    // The character is reported as the path spells it, a small ё, and not as the capital it might
    // be stored as. A name has a single line, so the line is 1.
    EXPECT_EQ(foundIn(refused.ready.unstorable), (std::vector<Found>{{U'ё', 1}}));
    EXPECT_EQ(refused.catalogCodes, Bytes{});

    const NameFromPath lossy = nameFromPath("/home/u/\xF1\xA6.txt", TextEncoding::cp866, true);
    EXPECT_EQ(lossy.ready.refusal, TextRefusal::none);
    // 0xA5 is the small е that stands in for ё. The expected codes come from catalogNameCodes, so
    // the check rests on which characters were chosen and not on how they are coded.
    EXPECT_EQ(lossy.catalogCodes, catalogNameCodes("\xA5\xA6.TXT"));
}

// Two texts of one run land on one name when the volume would find the one under the other's
// name: letters without their case, Latin and Cyrillic, and the Cyrillic ones shaped like
// Latin ones as those.
TEST(StoreName, TwoNamesAreOneWhenAStoreWouldFindOneUnderTheOther) {
    // The last row guards the other side: NOTE0 looks like the first part of a split text NOTE,
    // yet as names the two stay different.
    const struct {
        const char* one;
        const char* other;
        bool same;
    } cases[] = {
        {"REPORT-2.TXT", "report-2.txt", true},
        {"\xE2\xAE\xE2", "TOT", true},           // тот, small look-alikes of T O T
        {"\x92\x8E\x92", "tot", true},           // ТОТ
        {"\xA6\xA8\xE0", "\x86\x88\x90", true},  // жир and ЖИР
        {"NOTE", "NOTE0", false},
    };
    for (const auto& c : cases) {
        // Both names are turned into catalog codes first, since isSameStoredName compares what the
        // catalog would hold and not the typed bytes.
        EXPECT_EQ(isSameStoredName(catalogNameCodes(c.one), catalogNameCodes(c.other)), c.same)
            << c.one << " " << c.other;
    }
}

// A UTF-8 file name is cut by characters, not bytes, and only what the cut keeps is judged:
// « is refused where the host's conversion would have made it "?", but not once it is cut
// off.
TEST(StoreName, AUtf8PathIsCutByCharactersAndJudgedForWhatIsKept) {
    // In the first row the eight characters kept, письмо-д, take 15 bytes in UTF-8, so a cut after
    // eight bytes would have left only four letters. In the second, « is the thirteenth character
    // and falls to the cut, so it is not reported.
    const struct {
        const char* path;
        Bytes cp866Name;  // before catalog codes; empty when refused
        // In the last row 0xF1 opens a four-byte UTF-8 sequence that the dot does not continue, so
        // utf8::INVALID is reported in place of a character.
        std::vector<Found> unstorable;
    } cases[] = {
        {"/home/u/письмо-длинное.txt", bytesOf("\xAF\xA8\xE1\xEC\xAC\xAE-\xA4.TXT"), {}},
        {"/home/u/verylongname«.txt", bytesOf("VERYLONG.TXT"), {}},
        {"/home/u/«a».txt", {}, {{U'«', 1}, {U'»', 1}}},
        {"/home/u/ёж.txt", {}, {{U'ё', 1}}},
        {"/home/u/a\xF1.txt", {}, {{utf8::INVALID, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const NameFromPath name = nameFromPath(c.path, TextEncoding::utf8, false);
        EXPECT_EQ(foundIn(name.ready.unstorable), c.unstorable);
        const std::string cp866(c.cp866Name.begin(), c.cp866Name.end());
        // An empty cp866Name marks a refused row, for which no codes at all are expected; the
        // conversion is made just for the rows that have a name.
        EXPECT_EQ(name.catalogCodes, c.cp866Name.empty() ? Bytes{} : catalogNameCodes(cp866));
    }
}

// A path counts as unnamed when it is /dev/stdin or has a number, and nothing else, after /dev/fd/
// or the fd directory of a process under /proc. A missing number, a trailing letter, fdinfo or a
// relative path each break the match, and /tmp/fifo has a name of its own to use.
TEST(StoreName, NoNameIsTakenFromThePathOfAnUnnamedPipeOrStream) {
    const struct {
        const char* path;
        bool unnamed;
    } cases[] = {
        {"/dev/fd/63", true},       {"/dev/fd/0", true},
        {"/proc/self/fd/12", true}, {"/proc/4711/fd/3", true},
        {"/dev/stdin", true},       {"/dev/fd/", false},
        {"/dev/fd/63x", false},     {"/proc/self/fdinfo/3", false},
        {"/proc/4711/fd/", false},  {"/tmp/fifo", false},
        {"fd/63", false},           {"63", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isUnnamedStreamPath(c.path), c.unnamed) << c.path;
}

// Tells apart an encoding the caller gave from one found by detection, which matters where both
// lead to the same encoding.
TEST(PreparedText, SaysTheEncodingTakenAndWhereDetectionMetABadByte) {
    const struct {
        const char* what;
        Bytes pc;
        std::optional<TextEncoding> encoding;
        TextEncoding taken;
        EncodingChoice choice;
        // Counted from 1, with 0 for no such line. It belongs to detection: the row told UTF-8
        // holds the bad byte 0x8F and still expects 0.
        unsigned badLine;
    } cases[] = {
        {"well-formed UTF-8", bytesOf("Привет\n"), std::nullopt, TextEncoding::utf8,
         EncodingChoice::detected, 0},
        {"code page 866 Cyrillic",
         {0x8F, 0xE0, 0xA8, 0x0A},
         std::nullopt,
         TextEncoding::cp866,
         EncodingChoice::detected,
         1},
        // LF, CR LF and a lone CR each end a line: the stray byte is on line 4.
        {"one stray byte in UTF-8", bytesOf("а\nб\r\nв\rг\xFF\n"), std::nullopt,
         TextEncoding::cp866, EncodingChoice::detected, 4},
        {"told UTF-8",
         {0x8F, 0x0A},
         TextEncoding::utf8,
         TextEncoding::utf8,
         EncodingChoice::told,
         0},
        {"told code page 866", bytesOf("a\n"), TextEncoding::cp866, TextEncoding::cp866,
         EncodingChoice::told, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PreparedText ready = prepareText(c.pc, c.encoding, false);
        EXPECT_EQ(ready.encoding, c.taken);
        EXPECT_EQ(ready.choice, c.choice);
        EXPECT_EQ(ready.firstNonUtf8Line, c.badLine);
    }
    // Read as code page 866, "Привет" is stored whole rather than refused byte by byte.
    const PreparedText cp866 =
        prepareText(Bytes{0x8F, 0xE0, 0xA8, 0xA2, 0xA5, 0xE2, 0x0A}, std::nullopt, false);
    EXPECT_EQ(cp866.refusal, TextRefusal::none);
    EXPECT_EQ(cp866.cp866, (Bytes{0x8F, 0xE0, 0xA8, 0xA2, 0xA5, 0xE2, 0x0A}));
}

// The same 30 letters are refused with a limit of 29 and taken with a limit of 30, so the limit
// itself is still allowed. An empty name is a length problem too.
TEST(StoreName, ATypedNameIsTheCatalogsCodesOrTheProblemWithIt) {
    const struct {
        const char* typed;
        std::size_t longest;
        NameProblem problem;
        // std::nullopt, not an empty list, stands for a refused name, so the codes are there
        // exactly when the problem is none.
        std::optional<Bytes> codes;
    } cases[] = {
        {"note", 29, NameProblem::none, agatCodes("NOTE")},
        {"", 29, NameProblem::length, std::nullopt},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", 29, NameProblem::length, std::nullopt},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", 30, NameProblem::none,
         agatCodes("ABCDEFGHIJKLMNOPQRSTUVWXYZABCD")},
        {"A?B", 29, NameProblem::noCode, std::nullopt},
        {"«A»", 29, NameProblem::noCode, std::nullopt},
        {"A\nB", 29, NameProblem::noCode, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const StorableName name = storableName(HostEncoding::utf8(), c.typed, c.longest);
        EXPECT_EQ(name.problem, c.problem);
        EXPECT_EQ(name.codes, c.codes);
        // The limit comes back with every result, good or bad, so a caller can state it without
        // keeping it.
        EXPECT_EQ(name.longest, c.longest);
    }
}

// Unlike a file name, a title may be empty. Thirty characters fit and thirty-one are too long.
TEST(VolumeTitle, IsTheTitlesCodesOrItsFirstProblem) {
    using Problem = VolumeTitle::Problem;
    const struct {
        const char* typed;
        bool lossy;
        Problem problem;
        // Empty for a refused title and for an empty one alike, so the problem must be read first
        // to tell the two apart.
        Bytes codes;
        std::vector<Found> unstorable;
        // Holds the line end that was met, so LF and CR can be told apart; 0 where the title has
        // none.
        char32_t lineEnd;
    } cases[] = {
        {"БЫЛ 1", false, Problem::none, {0xE2, 0xF9, 0xEC, 0xA0, 0xB1}, {}, 0},
        {"", false, Problem::none, {}, {}, 0},
        {"ЁЖ", false, Problem::unstorable, {}, {{U'Ё', 1}}, 0},
        // Ё stores as Е, which has the code of the Latin E.
        {"ЁЖ", true, Problem::none, {0xC5, 0xF6}, {}, 0},
        {"A\nB", false, Problem::lineEnd, {}, {}, U'\n'},
        {"A\rB", false, Problem::lineEnd, {}, {}, U'\r'},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE", false, Problem::tooLong, {}, {}, 0},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD",
         false,
         Problem::none,
         agatCodes("ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"),
         {},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const VolumeTitle title = volumeTitle(c.typed, TextEncoding::utf8, c.lossy);
        EXPECT_EQ(title.problem, c.problem);
        EXPECT_EQ(title.agatCodes, c.codes);
        EXPECT_EQ(foundIn(title.unstorable), c.unstorable);
        EXPECT_EQ(title.lineEnd, c.lineEnd);
    }
}

// The table starts at 17 * 4096 = 69,632 and the title 8 bytes into it, so the two codes land at
// 69,640 and 69,641. The whole images are compared, so a title that touched any other byte, such
// as the filling after it, would fail.
TEST(BlankVolumeBytes, AreTheBlankImageWithTheTitleInTheVolumeTable) {
    EXPECT_EQ(blankVolumeBytes({}), expectedBlankImage());
    Bytes titled = expectedBlankImage();
    titled[17 * 4096 + 0x08] = 0xE2;
    titled[17 * 4096 + 0x09] = 0xF9;
    EXPECT_EQ(blankVolumeBytes(Bytes{0xE2, 0xF9}), titled);
}

constexpr std::uint8_t TEXT = 0x00;
// The type of a plain text with the top bit set, which is what marks the entry as locked.
constexpr std::uint8_t LOCKED_TEXT = 0x80;

// LETTER, the locked CLOCK, and the split text LONG in parts LONG0 and LONG1.
Bytes threeFiles() {
    // The order of these calls is the order of the catalog, and the tests below compare lists of
    // names in that order.
    return VolumeBuilder()
        .textFile(agatCodes("LETTER"), agatCodes("DEAR"), TEXT)
        .textFile(agatCodes("CLOCK"), agatCodes("TICK"), LOCKED_TEXT)
        .textFile(agatCodes("LONG0"), agatCodes("ONE"), TEXT)
        .textFile(agatCodes("LONG1"), agatCodes("TWO"), TEXT)
        .build();
}

// A volume opened on an image in memory, with the disk kept at hand so a test can see what was
// written to it.
struct OpenVolume {
    explicit OpenVolume(Bytes bytes)
        : disk(std::move(bytes)), volume(DiskImage(std::make_unique<MemoryDevice>(disk))) {}

    // The name must belong to exactly one file, as front() needs an entry to return. A split text
    // is asked for by its name without the digit: LONG finds LONG0 and LONG1 as one file.
    StoredFile file(const std::string& name) {
        const Lookup lookup = volume.find(name, {});
        EXPECT_EQ(lookup.files.size(), 1u) << name;
        return lookup.files.front();
    }
    // Gives one name for each catalog entry, not for each file, so a split text shows up once per
    // part. Called after a change, it shows what the volume lists then.
    std::vector<Bytes> names() {
        std::vector<Bytes> names;
        for (const ListedEntry& entry : volume.entries()) names.push_back(entry.name);
        return names;
    }

    // Must stay declared before the volume: members are built in the order of declaration and
    // destroyed in reverse, and the volume's device is made from this disk.
    MemoryDisk disk;
    Volume volume;
};

// The counts are of files and the names left are of entries: removing LONG counts 1 and takes two
// names from the catalog.
TEST(RemoveFiles, DeletesAllOrNoneAndNamesTheLockedEntriesThatKeptThem) {
    const struct {
        const char* what;
        std::vector<std::string> files;
        bool force;
        std::size_t removed;
        // Expected to be empty when force is given, since a lock then keeps nothing back and CLOCK
        // goes with LETTER.
        std::vector<std::string> locked;
        std::vector<Bytes> left;
    } cases[] = {
        {"one file",
         {"LETTER"},
         false,
         1,
         {},
         {agatCodes("CLOCK"), agatCodes("LONG0"), agatCodes("LONG1")}},
        {"a split text, every part",
         {"LONG"},
         false,
         1,
         {},
         {agatCodes("LETTER"), agatCodes("CLOCK")}},
        {"a locked one among them",
         {"LETTER", "CLOCK"},
         false,
         0,
         {"CLOCK"},
         {agatCodes("LETTER"), agatCodes("CLOCK"), agatCodes("LONG0"), agatCodes("LONG1")}},
        {"a locked one, forced",
         {"LETTER", "CLOCK"},
         true,
         2,
         {},
         {agatCodes("LONG0"), agatCodes("LONG1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row changes the catalog, so each starts from an image of its own.
        OpenVolume open(threeFiles());
        std::vector<StoredFile> files;
        // The files are looked up before the removal, while the catalog still has them all.
        for (const std::string& name : c.files) files.push_back(open.file(name));
        VolumeChange change = changeOf(open.volume);
        const RemovalResult result = change.remove(files, c.force);
        EXPECT_EQ(result.removed, c.removed);
        EXPECT_EQ(result.locked, c.locked);
        EXPECT_EQ(open.names(), c.left);
        if (c.removed == 0) {
            // LETTER is not locked and comes before CLOCK in the list, so this shows that the
            // locks are checked before the first write, not file by file along the way.
            EXPECT_EQ(open.disk.writes, std::vector<std::uint64_t>{});
        }
    }
}

// A new name can fail for itself, for the file's lock or for a name already in use. LONG counts as
// in use although no entry has just that name, because LONG0 and LONG1 are its parts.
TEST(RenameFile, RenamesOrSaysWhyAsValues) {
    using Outcome = RenameResult::Outcome;
    const struct {
        const char* what;
        const char* file;
        std::string typed;
        Outcome outcome;
        // Says more about badName alone; for a locked file or a taken name it stays none, and the
        // outcome is the whole reason.
        NameProblem problem;
        // 30 for a file with one entry and 29 for a split text, whose part digit takes the last
        // place. It is filled in on success and on refusal.
        std::size_t longest;
        std::vector<Bytes> names;
    } cases[] = {
        {"renamed",
         "LETTER",
         "note",
         Outcome::renamed,
         NameProblem::none,
         30,
         {agatCodes("NOTE"), agatCodes("CLOCK"), agatCodes("LONG0"), agatCodes("LONG1")}},
        {"a split text keeps its digits",
         "LONG",
         "BIG",
         Outcome::renamed,
         NameProblem::none,
         29,
         {agatCodes("LETTER"), agatCodes("CLOCK"), agatCodes("BIG0"), agatCodes("BIG1")}},
        {"30 characters are one too many for a split text",
         "LONG",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD",
         Outcome::badName,
         NameProblem::length,
         29,
         {agatCodes("LETTER"), agatCodes("CLOCK"), agatCodes("LONG0"), agatCodes("LONG1")}},
        {"a character the Agat lacks",
         "LETTER",
         "«A»",
         Outcome::badName,
         NameProblem::noCode,
         30,
         {agatCodes("LETTER"), agatCodes("CLOCK"), agatCodes("LONG0"), agatCodes("LONG1")}},
        {"a locked file",
         "CLOCK",
         "TIME",
         Outcome::locked,
         NameProblem::none,
         30,
         {agatCodes("LETTER"), agatCodes("CLOCK"), agatCodes("LONG0"), agatCodes("LONG1")}},
        {"a name another file has",
         "LETTER",
         "CLOCK",
         Outcome::nameTaken,
         NameProblem::none,
         30,
         {agatCodes("LETTER"), agatCodes("CLOCK"), agatCodes("LONG0"), agatCodes("LONG1")}},
        {"a text of the name in parts",
         "LETTER",
         "LONG",
         Outcome::nameTaken,
         NameProblem::none,
         30,
         {agatCodes("LETTER"), agatCodes("CLOCK"), agatCodes("LONG0"), agatCodes("LONG1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenVolume open(threeFiles());
        VolumeChange change = changeOf(open.volume);
        const RenameResult result = change.rename(open.file(c.file), HostEncoding::utf8(), c.typed);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.nameProblem, c.problem);
        EXPECT_EQ(result.longest, c.longest);
        EXPECT_EQ(open.names(), c.names);
        // A refused rename must leave the image untouched, and an unchanged list of names would
        // not show a write that put back the same bytes.
        if (c.outcome != Outcome::renamed) {
            EXPECT_EQ(open.disk.writes, std::vector<std::uint64_t>{});
        }
    }
}

// LETTER and LONG are two files with three entries, hence marked is 2 while three entries change;
// CLOCK was locked from the start, which makes all four true.
TEST(SetLocks, MarksEveryEntryOfEachFileAndCountsTheFiles) {
    OpenVolume open(threeFiles());
    VolumeChange change = changeOf(open.volume);
    EXPECT_EQ(change.setLocked({open.file("LETTER"), open.file("LONG")}, true).marked, 2u);
    std::vector<bool> locked;
    for (const ListedEntry& entry : open.volume.entries()) locked.push_back(isLocked(entry));
    EXPECT_EQ(locked, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(change.setLocked({open.file("CLOCK")}, false).marked, 1u);
    // Removal without force is the proof that the lock is gone. The file is looked up again, so
    // the entry passed is the one read after unlocking.
    EXPECT_EQ(change.remove({open.file("CLOCK")}, false).removed, 1u);
}

}  // namespace

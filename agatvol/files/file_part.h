#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog.h"

// A PC text is stored as one or more file parts, text entries of at most 80 data sectors
// each with a list of its own, named after the text with the part's digit appended: NAME0,
// NAME1, ... Each part's text ends in its own last sector.
constexpr std::uint8_t FIRST_PART_DIGIT = 0xB0;  // the Agat code of "0"
// No volume holds more than ten parts (800 data sectors), so a part digit is 0-9 only: an
// entry NAME: is a text of its own, never part 10 of NAME.
constexpr unsigned PART_DIGITS = 10;

bool isPartDigit(std::uint8_t code);
// Whether the name is that of a part: a name with the key `baseKey` and one part digit.
bool isPartName(std::span<const std::uint8_t> name, std::span<const std::uint8_t> baseKey);

// The catalog name codes of part partIndex (from 0) of a text stored as baseName.
std::vector<std::uint8_t> filePartName(std::span<const std::uint8_t> baseName, unsigned partIndex);

// Sectors an import takes at most for an input of `length` bytes: one data sector per 256
// stored bytes plus the one that holds the end mark, and one list sector for every part.
// Line ends never take more room than they had, so this never falls short.
std::uint64_t sectorsNeeded(std::uint64_t length);

// A file as a reader sees it: one entry, or the parts of a split text, in order.
struct StoredFile {
    std::vector<std::uint8_t> name;  // as stored; a split text's without its part digit
    std::vector<ListedEntry> entries;
    bool split = false;
    std::string problem;  // why it cannot be read as a whole (code page 866); empty if it can
    // The importer never looks a name up, so one note.txt imported from two folders stands
    // twice as NOTE.TXT0: files may share a name. Which of the files of its name this one
    // is, from 1 in catalog order, and how many there are.
    unsigned entry = 1;
    unsigned namesakes = 1;
    // The parts of the name come in unequal numbers (NAME0 twice, NAME1 once), so no text
    // is joined from them; `entries` holds every one of them, in catalog order.
    bool unequalParts = false;
};

// The files among `entries` (live entries in catalog order), each split text as one. The
// one rule: a split text NAME exists when a text NAME0 exists, and its parts are the texts
// NAME0, NAME1, ... up to the first digit missing; a part beyond a gap makes the text
// unreadable, with the problem said. When every digit has the same number of entries, the
// k-th entry of each digit in catalog order is a part of the k-th text of that name (the
// first is the one the extractor finds); when not, the name's parts make no text. A file
// with a problem holds every entry of its name. Names are compared by their keys. An entry
// NAME and a split text NAME may stand side by side: a lookup takes the entry first. Other
// types are never grouped.
std::vector<StoredFile> groupFiles(const std::vector<ListedEntry>& entries);

// The words for a name whose parts come in unequal numbers (NAME0 twice, NAME1 once), so
// that no text is joined from them: said alike by a reader that meets it and by a check,
// names in code page 866. "NOTE.TXT: its parts come in unequal numbers"; with the entries,
// each with its sector count: "...: its parts come in unequal numbers, so no text is joined
// from them: NOTE.TXT0 (3 sectors), NOTE.TXT0 (5 sectors), NOTE.TXT1 (1 sector)".
std::string unequalPartsReason(std::string_view cp866Name);
std::string unequalPartsText(std::string_view cp866Name, const std::vector<ListedEntry>& entries);

// Numbers the files that share a name, in the order given: `entry` and `namesakes`. An
// entry NAME and a split text NAME are not namesakes, as a lookup never mixes them.
void numberNamesakes(std::vector<StoredFile>& files);

// The entries of a file each as a file of its own, for a reader that takes the parts of a
// name that make no text one by one.
std::vector<StoredFile> entriesApart(const StoredFile& file);

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fil_container.h"
#include "file_lookup.h"
#include "file_part.h"
#include "run_error.h"
#include "text_decoding.h"
#include "volume_damage.h"
#include "volume_usage.h"

class HostEncoding;
class Volume;

// The operations that read a volume, each once for every front end: what they give are
// values (the files, what was refused and why, the faults met), which each front end says
// in words of its own.

// How a file goes out: its stored bytes as they are, or its text in an encoding and with
// the line ends asked for.
struct OutputForm {
    bool raw = false;
    TextEncoding encoding = TextEncoding::utf8;
    bool crlf = false;
};

// A file of the volume as it goes out.
std::string contentOf(Volume& volume, const StoredFile& file, const OutputForm& form);

// One file read as it goes out: its content, or the fault of the image that stopped the
// reading, in which case there is no content.
struct FileRead {
    std::string content;
    std::optional<RunError> fault;
};

FileRead readFile(Volume& volume, const StoredFile& file, const OutputForm& form);

// File `index` (from 0) in the numbering a catalog shows, that of groupFiles over every
// entry, when it can be read whole; otherwise the refusal (no such number, or the file
// unreadable). Texts that share a name are files of their own, so a number always names
// the one text meant, never a namesake.
Lookup fileNumbered(Volume& volume, std::size_t index);

// A file that a reading of every text writes: the file and what was read of it. How it is
// named on the PC is the front end's (see FileNamesInFolder).
struct OutputFile {
    StoredFile file;
    FileRead read;
};

// `files` read in turn, to be written as files of one folder.
std::vector<OutputFile> readAsFiles(Volume& volume, const std::vector<StoredFile>& files,
                                    const OutputForm& form);

// One entry's file as it travels to another volume or into a FIL: its name, type byte (lock
// bit too), the service bytes of its first list and its data sectors whole, a hole as zeros.
struct TravellingFile {
    std::vector<std::uint8_t> name;
    FileTypeCode type = FILE_TYPE_TEXT;
    std::array<std::uint8_t, FIL_SERVICE_LENGTH> service{};
    std::vector<std::uint8_t> data;
};
// A fault of the image on the way is thrown, as every read's.
TravellingFile travellingFile(Volume& volume, const ListedEntry& entry);

// Each catalog entry of `files` as a FIL container (see fil_container.h): the header made of
// the entry's name as stored, the service bytes of its first list and its type byte, then
// every data sector in list order, a hole as 256 zeros. A split text gives one FIL a part.
std::vector<OutputFile> readAsFils(Volume& volume, const std::vector<StoredFile>& files);

// What a binary (B) file's first four bytes say, load address and length little-endian, and
// how that agrees with its entry.
struct BinaryHeader {
    std::uint16_t address = 0;
    std::uint16_t length = 0;
    bool longerThanItsSectors = false;  // the four bytes and the length need more sectors
    bool countDiffers = false;          // the entry's count is not its lists' nonempty pairs
};
// The header of a B entry; nothing for an entry of another type. A fault of the image on
// the way is thrown, as every read's.
std::optional<BinaryHeader> binaryHeaderOf(Volume& volume, const ListedEntry& entry);

// A text that a reading of every text cannot give whole. When its parts come in unequal
// numbers (`file.unequalParts`), each of its entries is written as a file of its own
// instead, `entriesApart` of them; otherwise it is left out.
struct SkippedText {
    StoredFile file;
    std::size_t entriesApart = 0;
};

// The folder, inside the one for its image, that the files taken out of volume `part` go
// to, so that the two volumes of an image never mix: "part2" for the second, "" for the
// first.
std::string volumeFolder(unsigned part);

// Every text of a volume as files (every file, with a raw output form), in catalog order.
struct AllTexts {
    std::string folder;  // as volumeFolder gives it
    std::vector<SkippedText> skipped;
    std::vector<OutputFile> files;
};

// Reads every text of volume `part` as readAsFiles does.
AllTexts readAllTexts(Volume& volume, unsigned part, const OutputForm& form);

// What a check of a volume finds: that it was read though cut short, the damage (each
// finding, and the findings grouped by their cause), and the names several texts share,
// which are no damage.
struct VolumeCheck {
    std::string shortness;  // as given; empty when the volume is whole
    std::vector<Damage> damage;
    std::vector<DamageGroup> groups;  // groupDamage of `damage`
    std::vector<SharedName> sharedNames;
    std::vector<UnequalParts> unequalParts;  // no damage either: every entry is whole
    std::vector<FileHoles> holes;            // nor these, but a reader should know
    // Whether the catalog reads to its end. When it does not, sectors that nothing listed
    // uses may be a file's past the break, and a repair leaves the map alone.
    bool catalogIntact = true;
    bool sound() const { return shortness.empty() && damage.empty(); }
};

// `shortness`: what is wrong with a volume opened though short; empty when it is whole.
VolumeCheck checkVolume(Volume& volume, const std::string& shortness);

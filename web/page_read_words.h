#pragma once

#include <string>

#include "file_lookup.h"
#include "read_operations.h"
#include "volume_damage.h"
#include "volume_opening.h"

struct RunError;

// What the page says of what its reading met, in plain words for a page, where files are
// chosen by their rows rather than typed with options (UTF-8).

// "the volume has no file 9", or why the file chosen cannot be read whole.
std::string pageLookupText(const LookupProblem& problem);
// Why "Download all" leaves a text out, or gives its entries one by one:
// "NOTE.TXT: its parts come in unequal numbers, so each of its 3 entries is in the archive
// as a file of its own".
std::string pageSkippedText(const SkippedText& skipped);
// A fault met reading one file: "LETTER: a link names track 40 sector 0, past the end of
// the image".
std::string pageFaultText(const StoredFile& file, const RunError& fault);
// A finding of a check, as agat check says it but for the command that mends it, which the
// page does not have.
std::string pageFindingText(const Damage& damage);
// Findings of one cause as the page lists them: a group of one as pageFindingText says
// it, a larger one with its count and first sectors, "the catalog: 15 sectors are in use
// but free in the map: (17,15), (17,14), (17,13) and 12 more".
std::string pageGroupText(const DamageGroup& group);
// Why a volume was checked only as far as it goes, as the library says it (code page 866).
std::string pageShortnessText(const std::string& cp866Shortness);
// "NOTE.TXT names 2 texts; each has its own rows in the catalog, and a row chosen reads,
// renames or deletes its own text".
std::string pageSharedNameText(const SharedName& shared);
// "NOTE.TXT: its parts come in unequal numbers, ...; delete one of the 2 rows NOTE.TXT0 to
// join the rest".
std::string pageUnequalPartsNote(const UnequalParts& parts);
// What the length of a file opened as an image says first, when it is no Agat image size:
// "300,000 bytes is not the length of an Agat image (143,360 bytes a volume, or twice that);
// it is read as two volumes, and what it shows is most likely no catalog at all". Empty for
// one or two volumes, and for a file too short for one, which opening refuses.
std::string pageLengthWarning(ImageLength length, std::uint64_t bytes);

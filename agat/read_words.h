#pragma once

#include <string>

#include "file_lookup.h"
#include "read_operations.h"
#include "volume_opening.h"

// agat's words for what kept a name from the files it was meant to name (code page 866),
// naming the options that would have found them:
//   "LETTE: no such file", "no file matches *.BAS", each followed by " (part 2 has it:
//   --part 2)" (" has matches" for a pattern) when the image's other volume has the name,
//   "DATA is not a text (type B); --raw gives its bytes",
//   "NOTE.TXT names 2 texts (--entry 1 to 2 chooses one): 1 NOTE.TXT0 (3 sectors), 2
//   NOTE.TXT0 (5 sectors)", a split text's entries joined by "+", the files of other types
//   than text named with their type letters: "BIN names 2 files (...): 1 BIN (T, 1 sector),
//   2 BIN (B, 2 sectors)",
//   "NOTE.TXT names 2 texts, so --entry 3 names none",
//   "--entry chooses among texts that share a name, and LETTER names one" (or "is a
//   pattern"; files rather than texts when the lookup looked at every type),
// and for a file that cannot be read whole, why.
std::string lookupProblemText(const LookupProblem& problem);
// Why get --all leaves a text out (code page 866): the file's own problem, or for a name
// whose parts come in unequal numbers "NOTE.TXT: its parts come in unequal numbers, so each
// of its 3 entries is written as a file of its own".
std::string skippedTextText(const SkippedText& skipped);
// A finding of damage as agat check says it (code page 866): the library's words, and for
// sectors that nothing uses the command that frees them, "(agat repair frees it)", or when
// the catalog is damaged, where repair frees nothing, that a file it no longer reaches may.
std::string damageWords(const Damage& damage, bool catalogIntact);
// Findings of one cause as agat check says them (code page 866): a group of one as
// damageWords says its finding, a larger one with its count and first sectors, "143 sectors
// are in use in the map but nothing uses them: (1,0) (1,1) (1,2) ... (agat repair frees
// them)", "the list of LETTER: 122 sectors are off the volume: (40,3) (41,0) (42,0) ...".
std::string damageGroupWords(const DamageGroup& group, bool catalogIntact);
// What agat warns of an image of `bytes` that holds neither one volume nor two, "52,428,800
// bytes is no Agat image size; read as two volumes"; empty for one or two volumes and for
// an image shorter than one, which is said to be too short.
std::string imageLengthWarning(ImageLength length, std::uint64_t bytes);

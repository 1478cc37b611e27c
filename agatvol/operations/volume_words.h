#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalog.h"
#include "volume_change.h"
#include "volume_damage.h"
#include "volume_usage.h"

// The words every front end says alike of a volume, its faults and its findings (code page
// 866 names); none of them names a program's option, which is the front end's to add.

struct Damage;
struct OpenedVolume;
struct RunError;

// A fault met while reading or writing an image, in the words a tool shows for it: what
// the fault said of itself ("a link names track 40 sector 0, past the end of the image"),
// or else which way the transfer failed.
std::string damageText(const RunError& error);

// A finding of damage in the words every front end shows (code page 866): "the list of
// LETTER: (40,0) is off the volume", "(5,3) is used by LETTER and by POEM", "LETTER: (5,3) is
// in use but free in the map", "NOTE1: a part without its part 0 (NOTE0)", the unequal
// parts with their entries, "(1,6) is in use in the map, but nothing uses it", a loop as the
// walk says it.
std::string damageFindingText(const Damage& damage);

// What agat and the page say after the image's name of a volume not opened whole: "the image
// holds one volume, so it has no part 2", or how short the image or its part is ("image too
// short: 1,000 bytes, a volume needs 143,360"), also of a short volume opened for a check;
// "held by another program" when the wait was over. Empty for a volume opened whole.
std::string openingProblem(const OpenedVolume& opened);

// Several entries of one catalog sector that no walk reads, each named: "(17,13), a catalog
// sector the chain does not reach, holds 7 entries: GRAPHICS, MUSIC, ...", "(17,14) holds 2
// entries past the catalog's end (an entry never used), which no reader reaches: T8, T9".
std::string hiddenEntriesText(const DamageGroup& group);
// "LOG: its lists leave 2 pairs empty before later ones, read as sectors of zeros".
std::string holeNote(const FileHoles& holes);
// A count of bytes as every front end writes sizes: "143,360".
std::string withThousands(std::uint64_t number);
// Why a text was not stored for want of room, said the same by every front end: "PATH: needs
// 12 sectors, the volume has 3 free", or for its parts' entries "NAME: needs 3 catalog
// entries, the catalog has 1 free; nothing was stored". Empty for any other outcome.
std::string noRoomText(const StoreResult& result, const std::string& shownName,
                       const std::string& path);

// A volume as messages name it: "IMAGE", or "IMAGE part 2" when the image holds two volumes
// and what is said goes over both, so that a message tells which one it is of.
std::string volumeSubject(const std::string& image, unsigned part, bool oneOfTwo);

#pragma once

#include <string>
#include <vector>

#include "catalog.h"
#include "sector.h"

class VolumeUsage;
struct Vtoc;

// What can be wrong with a volume, each with what names it.
enum class DamageKind {
    loop,                 // a chain that returns to a sector; `owner` holds the walk's words
    offVolume,            // `owner` has a link to `address`, which is off the volume
    pastImageEnd,         // `owner` has a link to `address`, past the end of the image
    usedTwice,            // `address` is used by `firstOwner` and by `owner`
    usedButFree,          // `owner` uses `address`, which the map calls free
    partWithoutPartZero,  // the entry `cp866Name` is a later part whose part 0 `partZero` is gone
    laterPartMissing,  // the full part `cp866Name` has no end of text, and no `partZero` after it
    unusedInUse,       // the map holds `address` in use, but nothing uses it: a repair frees it
    pastCatalogEnd,    // the entry `cp866Name` in `address` lies past the catalog's end mark
    unreachedEntry,    // the entry `cp866Name` in `address`, a sector the chain misses
};

// One finding of damage: what the walk over the volume says owns the sectors ("the list of
// LETTER", "the catalog"), names in code page 866.
struct Damage {
    DamageKind kind;
    std::string owner = {};
    SectorAddress address = {};
    std::string firstOwner = {};
    std::string cp866Name = {};
    std::string partZero = {};
    std::vector<ListedEntry> entries = {};
};

// What is wrong with a volume, in the order the walk over it meets it: sectors a file uses
// that the map calls free, sectors used twice, sectors of the boot and catalog tracks that
// the map calls free, sectors the map holds in use that nothing uses (none of those two
// tracks), chains of catalog sectors or lists that loop, leave
// the volume or run past the end of the image (an entry whose list is missing among them),
// later parts of a split text whose part 0 is not there, parts in unequal numbers. Nothing
// is written.
std::vector<Damage> findDamage(const Vtoc& vtoc, const VolumeUsage& usage);

// Findings of one cause taken as one. A single bad link makes many findings: a catalog link
// into a file's data leaves every sector after it in use that nothing uses, a list pointer
// into text reads as a hundred pairs off the volume. Findings of a kind that names a sector
// (off the volume, past the end of the image, used twice, in use but free, in use but
// unused) and of one owner (for a sector used twice, of the same two) are one group, which
// stands where its first finding stood; so are the entries no walk reads of one catalog
// sector, each named; every other finding is a group of its own.
struct DamageGroup {
    Damage first;                          // the group's first finding, all of it
    unsigned count = 1;                    // of findings in the group
    std::vector<SectorAddress> addresses;  // of its first GROUP_ADDRESSES_KEPT findings
    std::vector<std::string> names;        // of every entry, for entries no walk reads
};

// How many of a group's sectors are kept, enough to find where the damage starts.
constexpr std::size_t GROUP_ADDRESSES_KEPT = 3;

// `damage` grouped, in the order of each group's first finding.
std::vector<DamageGroup> groupDamage(const std::vector<Damage>& damage);

class VolumeUsage;

// A name that several texts of a volume share, as the importer leaves one file imported
// twice: no damage, since every text is whole, but only --entry tells them apart.
struct SharedName {
    std::string cp866Name;  // a split text's without its part digit
    unsigned texts;
};

// The names that several texts share, in the catalog order of each name's first text.
std::vector<SharedName> sharedTextNames(const VolumeUsage& usage);

// A name whose parts come in unequal numbers (NOTE0 twice, NOTE1 once), so that no text is
// joined from them: what two imports of one name of different lengths leave, or a replace
// cut short between storing the new text and deleting the old. No damage either, since
// every entry is whole, but only removing one of `extra`'s entries joins the rest.
struct UnequalParts {
    std::string cp866Name;
    std::vector<ListedEntry> entries;  // every one of the name's, in catalog order
    std::string extra;                 // the part name with the most entries
    unsigned extraEntries;             //   and how many it has
};

// The names whose parts come in unequal numbers, in catalog order.
std::vector<UnequalParts> unequalPartsOf(const VolumeUsage& usage);

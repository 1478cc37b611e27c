#pragma once

#include <string>
#include <vector>

#include "sector.h"

class VolumeUsage;
struct Vtoc;

// One change a repair of the free map makes: a sector returned to the map, since nothing
// names it, or a sector marked in use, since something does that the map calls free.
struct FreeMapChange {
    SectorAddress address;
    bool freed;         // returned to the map; otherwise marked in use
    std::string owner;  // who uses a sector marked in use, as the scan names it; empty if freed
};

// The changes that make the map agree with what the volume names: first the sectors marked in
// use, in the order the scan met their users (each once, by its first user), then those of the
// boot track and the catalog track the map calls free (no writer hands them out, so the map
// holds them in use), then the sectors freed, track by track, none on those two tracks; a link
// off the volume or past the image is no sector the map has a place for.
std::vector<FreeMapChange> freeMapRepairs(const Vtoc& vtoc, const VolumeUsage& usage);

// What a repair did: the changes made (or, dry, that would be), and whether it freed what
// nothing uses or held that back. Freeing is safe only when the scan knows every sector a
// file names: not when the catalog chain is no plain walk (files past its break are not
// known), nor when a file's chain of lists breaks off (its data past the break is not).
struct MapRepair {
    enum class Freeing { done, heldForCatalog, heldForLists } freeing = Freeing::done;
    std::vector<FreeMapChange> changes;
    // heldForCatalog: the entries (code page 866) in catalog sectors the chain no longer
    // reaches, if any; heldForLists: the files whose lists break off.
    std::vector<std::string> names;
};

// Who a reserved track's sectors are in use for: "the boot track" or "the catalog track".
std::string reservedTrackOwner(unsigned track);

// The changes made to a map in memory.
void applyFreeMapChanges(Vtoc& vtoc, const std::vector<FreeMapChange>& changes);

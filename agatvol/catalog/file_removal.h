#pragma once

#include <cstddef>
#include <set>
#include <vector>

#include "catalog.h"

class DiskImage;
class VolumeUsage;
struct Vtoc;

// Deletes catalog entries as the Agat's DOS does: each gets the deleted mark in its catalog
// sector, the sectors in the order the places first name them (the entry of a split text's
// part 0 first, so that a crash leaves no text shorter than it was), then, after a barrier,
// the sectors of its lists and its data go back to the free map, which is written last. A run
// stopped between two writes can leave sectors in use that no file uses, never a sector free that a
// file still uses: a sector that the volume table, the catalog or any entry that stays also names
// is kept in use, as on a damaged volume two files may share one.
void removeEntries(DiskImage& image, Vtoc& vtoc, const VolumeUsage& usage,
                   const std::vector<CatalogSlot>& removed);

// The sectors (volume records) that entries no longer name given back to the free map, which
// is written after a barrier, once the change to the entries is on the medium.
void freeSectors(DiskImage& image, Vtoc& vtoc, const std::set<unsigned>& records);

// The sectors of the volume that removing the entries would leave free and named by nothing:
// those only they name, whether the map held them in use or, damaged, called them free.
std::size_t sectorsFreedByRemoving(const VolumeUsage& usage,
                                   const std::vector<CatalogSlot>& removed);

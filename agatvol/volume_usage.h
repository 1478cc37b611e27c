#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "catalog.h"

class DiskImage;
struct Vtoc;

// Who uses which sector of a volume, from one walk over the catalog chain and every live
// entry's chain of lists, in that order. The walk reads only sectors that lie on the volume
// and in the image, and stops a chain where it returns to a sector it has been to: old
// disks carry such chains. It walks as every reader of the volume does, the first sector
// of a chain read whatever its track. What it meets is kept in the order met, so that a report
// lists the findings as a reader of the volume would come upon them.
class VolumeUsage {
  public:
    // A sector named by a link: where, by whom, and whether the walk could read it there.
    struct Claim {
        SectorAddress address;
        std::string owner;  // "the volume table", "the catalog", "the list of NAME", "NAME"
        int entry;          // the index of the entry in entries(), or -1
        bool readable;      // on the volume and in the image
    };
    // One step of the walk: a claim, or a chain that returned to a sector (`loop` set).
    struct Step {
        Claim claim;
        std::string loop;  // "the catalog chain returns to (t,s)"; empty for a claim
    };

    static VolumeUsage of(DiskImage& image, const Vtoc& vtoc);

    // The live entries the walk found, in catalog order.
    const std::vector<ListedEntry>& entries() const { return entries_; }
    const std::vector<Step>& steps() const { return steps_; }

    // The sectors (volume record numbers) that only the entries at these catalog places use:
    // none that the volume table, the catalog or an entry that stays also names.
    std::set<unsigned> usedOnlyBy(const std::vector<CatalogSlot>& slots) const;

  private:
    class Walk;
    std::vector<ListedEntry> entries_;
    std::vector<Step> steps_;
};

// "(t,s)", as findings name sectors.
std::string sectorText(SectorAddress address);

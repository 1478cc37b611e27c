#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalog.h"
#include "used_sectors.h"

class DiskImage;
struct Vtoc;

// Why a writer may not change a volume: its catalog chain is no plain walk of catalog
// sectors, so a new entry, a freed sector or a rewritten catalog sector could land on a file
// that only the part of the catalog no walk reaches still names. `address` is where the chain
// went wrong: the sector it loops back to, leaves the volume or the image at, runs through,
// shares with a file, or the standard catalog sector it misses that holds entries.
enum class Unwritable {
    catalogLoops,
    catalogLeavesVolume,
    catalogPastImage,
    catalogThroughVolumeTable,
    catalogSectorShared,   // a catalog sector a list or a file's data uses as well
    catalogMissesEntries,  // a catalog sector of (17,15)..(17,1) holding live-looking entries
};
struct VerdictNote {
    Unwritable reason;
    SectorAddress address;
    friend bool operator==(const VerdictNote&, const VerdictNote&) = default;
};
// The scan's one verdict on a volume: writable, or not with the reasons.
struct Verdict {
    std::vector<VerdictNote> notes;
    bool writable() const { return notes.empty(); }
};

// An entry that looks live (see CatalogEntry::looksLive) but no walk of the catalog reads:
// past the first entry never used, where the chain reaches it, or in a standard catalog
// sector the chain does not reach.
struct HiddenEntry {
    ListedEntry entry;
    bool reached;  // past the end mark in a sector the chain reaches
};

// A file whose lists leave pairs empty before later ones: each reads as a sector of zeros.
struct FileHoles {
    std::string cp866Name;
    unsigned holes;
};

// The one scan of a volume, made when it is opened and again after each change: the live
// entries, who uses which sector, and where the walk was stopped. It walks the catalog chain,
// then every live entry's chain of lists, in that order, following each link that names a
// record of the image, as every reader of the volume does (a link such as (17, 16) names the
// record (18, 0)); a link beyond the image, or back to a sector the chain has been to, ends
// its chain there: old disks carry such chains. What it meets is kept in the order met, so
// that a report lists the findings as a reader of the volume would come upon them. Then the
// entries no walk reads that still look live (see HiddenEntry) are looked for on the catalog
// track, and their lists and data claimed too, so that no writer takes a sector a file cut off
// from the catalog still names. Entries, the usage, the verdict and the findings all come from
// this scan, so that none can disagree with another.
class VolumeUsage {
  public:
    // A sector named by a link: where, by whom, and whether the walk could read it there.
    struct Claim {
        SectorAddress address;
        std::string owner;  // "the volume table", "the catalog", "the list of NAME", "NAME"
        int entry;          // the index of the entry in entries(), or one of the two below
        bool readable;      // in the image
    };
    // One step of the walk: a claim, or a chain that returned to a sector (`loop` set).
    struct Step {
        Claim claim;
        std::string loop;  // "the catalog chain returns to (t,s)"; empty for a claim
    };
    // How the walk of the catalog chain ended: at a next track of 0, as a catalog ends, or
    // stopped where the chain cannot be followed as far as it goes.
    enum class CatalogEnd { whole, loops, leavesVolume, pastImage, throughVolumeTable };

    static constexpr int NO_ENTRY = -1;      // the volume table and the catalog
    static constexpr int HIDDEN_ENTRY = -2;  // one of hidden()

    static VolumeUsage of(DiskImage& image, const Vtoc& vtoc);

    // The live entries the walk found, in catalog order.
    const std::vector<ListedEntry>& entries() const { return entries_; }
    const std::vector<Step>& steps() const { return steps_; }
    const UsedSectors& used() const { return used_; }
    CatalogEnd catalogEnd() const { return catalogEnd_; }
    // Where the catalog chain led beyond the image, when it did.
    std::optional<SectorAddress> catalogPastImage() const { return catalogPastImage_; }
    const std::vector<HiddenEntry>& hidden() const { return hidden_; }
    // The entries never used that stand before the last hidden entry past the catalog's end
    // mark, in catalog order: marked deleted, they let the walk reach the hidden entries.
    const std::vector<CatalogSlot>& endMarksBeforeHidden() const { return endMarksBeforeHidden_; }
    // The files (code page 866 names) whose chain of lists loops or leads off the volume or
    // past the image, so that the data past the break is not known.
    const std::vector<std::string>& brokenLists() const { return brokenLists_; }
    // The live texts of 80 data sectors, a full part's count (indexes in entries()), whose
    // last data sector holds no end of text: the only texts that end so are parts that a
    // later part follows.
    const std::vector<std::size_t>& unendedTexts() const { return unendedTexts_; }
    // The live files with holes, in catalog order.
    const std::vector<FileHoles>& holes() const { return holes_; }
    const Verdict& verdict() const { return verdict_; }
    // The places that would take new entries, in the order the importer fills them: none past
    // the first entry never used when hidden entries stand behind it, since a new entry
    // there would bring them back as the catalog's.
    const std::vector<CatalogSlot>& freeSlots() const { return freeSlots_; }
    // Whether the importer's search for room ends before the catalog does (at a free entry
    // on the boot track), so that an entry deleted further on may give no room.
    bool roomEndsEarly() const { return roomEndsEarly_; }

    // The sectors (volume record numbers) that only the entries at these catalog places use:
    // none that the volume table, the catalog or an entry that stays also names.
    std::set<unsigned> usedOnlyBy(const std::vector<CatalogSlot>& slots) const;

  private:
    class Walk;
    std::vector<ListedEntry> entries_;
    std::vector<Step> steps_;
    UsedSectors used_;
    CatalogEnd catalogEnd_ = CatalogEnd::whole;
    std::optional<SectorAddress> catalogPastImage_;
    std::vector<CatalogSlot> freeSlots_;
    std::vector<HiddenEntry> hidden_;
    std::vector<std::string> brokenLists_;
    std::vector<FileHoles> holes_;
    std::vector<std::size_t> unendedTexts_;
    std::vector<CatalogSlot> endMarksBeforeHidden_;
    Verdict verdict_;
    bool roomEndsEarly_ = false;
};

// "(t,s)", as findings name sectors.
std::string sectorText(SectorAddress address);

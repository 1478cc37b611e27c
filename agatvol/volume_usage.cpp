/*
 * Scans a volume by following its links and records the sectors they name, readable or not. `of`
 * runs a Walk, which fills the VolumeUsage it is given: the volume table first, then the catalog
 * chain, which yields the entries, then each entry's lists. The entries must be complete before
 * the lists are walked, since claims refer to them by index. Both kinds of chain go through
 * walkChain, and usedOnlyBy later answers from the recorded steps without touching the image.
 */
#include "volume_usage.h"

#include <algorithm>

#include "catalog_layout.h"
#include "disk_image.h"
#include "sector_chain.h"
#include "text_decoding.h"
#include "ts_list.h"
#include "vtoc.h"

std::string sectorText(SectorAddress address) {
    return "(" + std::to_string(address.track) + "," + std::to_string(address.sector) + ")";
}

class VolumeUsage::Walk {
  public:
    Walk(DiskImage& image, const Vtoc& vtoc, VolumeUsage& usage)
        : image_(image), vtoc_(vtoc), usage_(usage) {}

    void run() {
        claim({CATALOG_TRACK, VTOC_SECTOR}, "the volume table", -1);
        walkCatalog();
        for (std::size_t i = 0; i < usage_.entries_.size(); ++i) walkLists(int(i));
    }

  private:
    // Records the use even when the sector is past the end of the image; the result only tells the
    // caller whether it can be read. A sector claimed twice makes two steps, which keeps both
    // owners.
    bool claim(SectorAddress address, const std::string& owner, int entry) {
        const bool readable = image_.recordIndex(address) < image_.recordCount();
        usage_.steps_.push_back({{address, owner, entry, readable}, ""});
        usage_.used_.add(address);
        return readable;
    }

    // The claim in such a step is empty, with entry -1, so whoever reads the steps must test
    // `loop` before using it.
    void loop(const std::string& text) { usage_.steps_.push_back({{{}, "", -1, false}, text}); }

    // The chain from `first`, each sector that can be read claimed, read into `sector` and
    // handed to `visit`; true when the chain returned to a sector it had been to.
    template <typename Visit>
    bool walkChain(SectorAddress first, const std::string& owner, int entry,
                   const std::string& loopText, SectorBuffer& sector, Visit visit) {
        SectorChain chain(image_, first, sector,
                          [&](SectorAddress at) { return claimLink(at, owner, entry); });
        while (chain.next()) visit(chain.current());
        const auto looped = chain.loopedTo();
        if (looped) loop(loopText + sectorText(*looped));
        return looped.has_value();
    }

    bool claimLink(SectorAddress at, const std::string& owner, int entry) {
        const bool readable = claim(at, owner, entry);
        if (entry < 0) noteCatalogLink(at, readable);
        return readable;
    }

    void noteCatalogLink(SectorAddress at, bool readable) {
        // The first thing wrong with the chain stands: the walk can go on after a link off the
        // volume, and later links must not replace that verdict.
        if (usage_.catalogEnd_ != CatalogEnd::whole) return;
        if (!readable) {
            usage_.catalogEnd_ = CatalogEnd::pastImage;
            usage_.catalogPastImage_ = at;
        } else if (!onVolume(at)) {
            // Readable, yet no proper address: (17,16) has a sector number one too high, but names
            // the record of (18,0), so the chain can still be followed.
            usage_.catalogEnd_ = CatalogEnd::leavesVolume;
        } else if (at == SectorAddress{CATALOG_TRACK, VTOC_SECTOR}) {
            usage_.catalogEnd_ = CatalogEnd::throughVolumeTable;
        }
    }

    // The catalog chain to its end: its sectors are the catalog's all the same.
    void walkCatalog() {
        SectorBuffer sector;
        const bool looped = walkChain(
            vtoc_.firstCatalogSector(), "the catalog", -1, "the catalog chain returns to ", sector,
            [&](SectorAddress at) { readCatalogSector(sector, recordAddress(at)); });
        // A chain that left the volume or ran through the volume table before it looped keeps that
        // earlier verdict.
        if (looped && usage_.catalogEnd_ == CatalogEnd::whole) {
            usage_.catalogEnd_ = CatalogEnd::loops;
        }
    }

    // The files of the catalog, up to the first entry never used; the room for new entries,
    // up to where the importer's search for it ends.
    void readCatalogSector(const SectorBuffer& sector, SectorAddress at) {
        for (unsigned index = 0; index < ENTRIES_PER_CATALOG_SECTOR; ++index) {
            const CatalogEntry entry(sector, index);
            const CatalogSlot slot{index, at};
            // The search for room is separate from the list of files: it goes on past the first
            // entry never used, until endsRoom stops it for good. The slot that stops it is not
            // offered.
            if (!usage_.roomEndsEarly_ && offersRoom(entry, slot)) {
                usage_.roomEndsEarly_ = endsRoom(slot);
                if (!usage_.roomEndsEarly_) usage_.freeSlots_.push_back(slot);
            }
            // Kept from sector to sector: after one entry never used, nothing later counts as a
            // file, even in the next catalog sector. A deleted entry is skipped without ending the
            // list.
            catalogEnded_ = catalogEnded_ || entry.neverUsed();
            if (!catalogEnded_ && !entry.deleted()) {
                usage_.entries_.push_back(listedEntry(entry, slot));
            }
        }
    }

    void walkLists(int index) {
        const ListedEntry& entry = usage_.entries_[std::size_t(index)];
        const std::string name = agatToCp866(entry.name);
        SectorBuffer list;
        walkChain(entry.tsList, "the list of " + name, index,
                  "the lists of " + name + " return to ", list, [&](SectorAddress) {
                      for (unsigned pair = 0; pair < PAIRS_PER_LIST; ++pair) {
                          const SectorAddress data = tsListPair(list, pair);
                          // A pair on track 0 is skipped, not taken as the end, so pairs after a
                          // gap still count. A data sector that cannot be read is recorded and the
                          // loop goes on.
                          if (data.track != 0) claim(data, name, index);
                      }
                  });
    }

    DiskImage& image_;
    const Vtoc& vtoc_;
    VolumeUsage& usage_;
    bool catalogEnded_ = false;
};

VolumeUsage VolumeUsage::of(DiskImage& image, const Vtoc& vtoc) {
    VolumeUsage usage;
    Walk(image, vtoc, usage).run();
    return usage;
}

std::set<unsigned> VolumeUsage::usedOnlyBy(const std::vector<CatalogSlot>& slots) const {
    // Kept as record numbers, so that (17,16) and (18,0) count as one sector. A record named both
    // by an entry that goes and by one that stays lands in both sets, and the last loop takes it
    // out of `going`.
    std::set<unsigned> going, kept;
    for (const Step& step : steps_) {
        const Claim& claim = step.claim;
        if (!step.loop.empty() || !claim.readable) continue;
        // The volume table and the catalog have entry -1: they fail the first test, which also
        // keeps -1 from being used as an index, and so count as staying.
        const bool goes =
            claim.entry >= 0 && std::find(slots.begin(), slots.end(),
                                          entries_[std::size_t(claim.entry)].slot) != slots.end();
        (goes ? going : kept).insert(volumeRecord(claim.address));
    }
    for (unsigned record : kept) going.erase(record);
    return going;
}

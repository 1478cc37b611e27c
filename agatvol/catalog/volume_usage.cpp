#include "volume_usage.h"

#include <algorithm>
#include <bitset>

#include "agat_text.h"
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
        claim({CATALOG_TRACK, VTOC_SECTOR}, "the volume table", NO_ENTRY);
        walkCatalog();
        for (std::size_t i = 0; i < usage_.entries_.size(); ++i) {
            walkLists(usage_.entries_[i], int(i));
        }
        findUnreachedEntries();
        for (const HiddenEntry& hidden : usage_.hidden_) walkLists(hidden.entry, HIDDEN_ENTRY);
        keepRoomBeforeHiddenEntries();
        judge();
    }

  private:
    bool claim(SectorAddress address, const std::string& owner, int entry) {
        const bool readable = image_.recordIndex(address) < image_.recordCount();
        usage_.steps_.push_back({{address, owner, entry, readable}, ""});
        usage_.used_.add(address);
        return readable;
    }

    void loop(const std::string& text) { usage_.steps_.push_back({{{}, "", -1, false}, text}); }

    // The chain from `first`, each sector that can be read claimed, read into `sector` and
    // handed to `visit`; the sector it returned to when it led back to one it had been to.
    template <typename Visit>
    std::optional<SectorAddress> walkChain(SectorAddress first, const std::string& owner, int entry,
                                           const std::string& loopText, SectorBuffer& sector,
                                           Visit visit) {
        SectorChain chain(image_, first, sector,
                          [&](SectorAddress at) { return claimLink(at, owner, entry); });
        while (chain.next()) visit(chain.current());
        const auto looped = chain.loopedTo();
        if (looped) loop(loopText + sectorText(*looped));
        return looped;
    }

    // A chain is followed within the volume only: a link to a record beyond it (another
    // volume's, or one of the thousands a hostile file can name) ends the chain there, and a
    // list another file's chain has walked already is claimed again but not walked again,
    // so that no scan costs more than the volume has sectors, whatever the file's length.
    bool claimLink(SectorAddress at, const std::string& owner, int entry) {
        const bool readable = claim(at, owner, entry);
        linkBroken_ = linkBroken_ || !readable || !onVolume(at);
        if (entry == NO_ENTRY) noteCatalogLink(at, readable);
        const unsigned record = volumeRecord(at);
        if (!readable || record >= SECTORS_PER_VOLUME) return false;
        if (entry == NO_ENTRY) return true;
        if (listsWalked_.test(record)) return false;
        listsWalked_.set(record);
        return true;
    }

    void noteCatalogLink(SectorAddress at, bool readable) {
        if (usage_.catalogEnd_ != CatalogEnd::whole) return;
        chainBreak_ = at;
        if (!readable) {
            usage_.catalogEnd_ = CatalogEnd::pastImage;
            usage_.catalogPastImage_ = at;
        } else if (!onVolume(at)) {
            usage_.catalogEnd_ = CatalogEnd::leavesVolume;
        } else if (at == SectorAddress{CATALOG_TRACK, VTOC_SECTOR}) {
            usage_.catalogEnd_ = CatalogEnd::throughVolumeTable;
        }
    }

    // The catalog chain to its end: its sectors are the catalog's all the same.
    void walkCatalog() {
        SectorBuffer sector;
        const auto looped =
            walkChain(vtoc_.firstCatalogSector(), "the catalog", NO_ENTRY,
                      "the catalog chain returns to ", sector, [&](SectorAddress at) {
                          catalogSectors_.push_back(recordAddress(at));
                          readCatalogSector(sector, recordAddress(at));
                      });
        if (looped && usage_.catalogEnd_ == CatalogEnd::whole) {
            usage_.catalogEnd_ = CatalogEnd::loops;
            chainBreak_ = *looped;
        }
    }

    // The files of the catalog, up to the first entry never used; the room for new entries,
    // up to where the importer's search for it ends.
    void readCatalogSector(const SectorBuffer& sector, SectorAddress at) {
        for (unsigned index = 0; index < ENTRIES_PER_CATALOG_SECTOR; ++index) {
            const CatalogEntry entry(sector, index);
            const CatalogSlot slot{index, at};
            if (!catalogEnded_ && entry.neverUsed()) {
                catalogEnded_ = true;
                slotsBeforeEndMark_ = usage_.freeSlots_.size();
            }
            if (!usage_.roomEndsEarly_ && offersRoom(entry, slot)) {
                usage_.roomEndsEarly_ = endsRoom(slot);
                if (!usage_.roomEndsEarly_) usage_.freeSlots_.push_back(slot);
            }
            if (entry.neverUsed()) {
                neverUsed_.push_back(slot);
            } else if (!catalogEnded_ && !entry.deleted()) {
                usage_.entries_.push_back(listedEntry(entry, slot));
            } else if (catalogEnded_ && entry.looksLive()) {
                usage_.hidden_.push_back({listedEntry(entry, slot), true});
                usage_.endMarksBeforeHidden_ = neverUsed_;
            }
        }
    }

    // The standard catalog sectors, (17,15) down to (17,1), that the chain did not reach and
    // nothing else uses: entries there that look live are a file cut off from the catalog.
    void findUnreachedEntries() {
        for (std::uint8_t s = STANDARD_CATALOG_SECTORS; s >= 1; --s) {
            const SectorAddress at{CATALOG_TRACK, s};
            if (usage_.used_.has(at) || image_.recordIndex(at) >= image_.recordCount()) continue;
            SectorBuffer sector;
            image_.readSector(at, sector);
            for (unsigned index = 0; index < ENTRIES_PER_CATALOG_SECTOR; ++index) {
                const CatalogEntry entry(sector, index);
                if (entry.looksLive()) {
                    usage_.hidden_.push_back({listedEntry(entry, {index, at}), false});
                }
            }
        }
    }

    // A new entry past the end mark would make the entries hidden behind it the catalog's
    // again, over sectors that may since be another file's.
    void keepRoomBeforeHiddenEntries() {
        const bool hiddenPastEnd = std::any_of(usage_.hidden_.begin(), usage_.hidden_.end(),
                                               [](const HiddenEntry& h) { return h.reached; });
        if (hiddenPastEnd && usage_.freeSlots_.size() > slotsBeforeEndMark_) {
            usage_.freeSlots_.resize(slotsBeforeEndMark_);
        }
    }

    void judge() {
        std::vector<VerdictNote>& notes = usage_.verdict_.notes;
        if (const auto note = chainNote()) notes.push_back(*note);
        for (const Step& step : usage_.steps_) {
            const Claim& claim = step.claim;
            if (!step.loop.empty() || claim.entry == NO_ENTRY) continue;
            if (std::find(catalogSectors_.begin(), catalogSectors_.end(),
                          recordAddress(claim.address)) != catalogSectors_.end()) {
                notes.push_back({Unwritable::catalogSectorShared, recordAddress(claim.address)});
                break;
            }
        }
        for (const HiddenEntry& hidden : usage_.hidden_) {
            if (!hidden.reached) {
                notes.push_back({Unwritable::catalogMissesEntries, hidden.entry.slot.sector});
                break;
            }
        }
    }

    std::optional<VerdictNote> chainNote() const {
        switch (usage_.catalogEnd_) {
            case CatalogEnd::whole:
                return std::nullopt;
            case CatalogEnd::loops:
                return VerdictNote{Unwritable::catalogLoops, chainBreak_};
            case CatalogEnd::leavesVolume:
                return VerdictNote{Unwritable::catalogLeavesVolume, chainBreak_};
            case CatalogEnd::pastImage:
                return VerdictNote{Unwritable::catalogPastImage, chainBreak_};
            case CatalogEnd::throughVolumeTable:
                return VerdictNote{Unwritable::catalogThroughVolumeTable,
                                   {CATALOG_TRACK, VTOC_SECTOR}};
        }
        return std::nullopt;
    }

    // A file's chain of lists, and its data; a chain that loops or leads off the volume or
    // past the image leaves the data of the lists beyond the break unknown.
    void walkLists(const ListedEntry& entry, int index) {
        const std::string name = agatToCp866(entry.name);
        SectorBuffer list;
        linkBroken_ = false;
        unsigned holes = 0, emptySinceData = 0;
        std::optional<SectorAddress> lastData;
        const auto looped =
            walkChain(entry.tsList, "the list of " + name, index,
                      "the lists of " + name + " return to ", list, [&](SectorAddress) {
                          for (unsigned pair = 0; pair < PAIRS_PER_LIST; ++pair) {
                              const SectorAddress data = tsListPair(list, pair);
                              if (isHole(data)) {
                                  ++emptySinceData;
                                  continue;
                              }
                              claim(data, name, index);
                              lastData = data;
                              holes += emptySinceData;
                              emptySinceData = 0;
                          }
                      });
        if (looped || linkBroken_) usage_.brokenLists_.push_back(name);
        if (holes > 0 && index >= 0) usage_.holes_.push_back({name, holes});
        // Only a full part ends without the text's end; others are not read for it.
        if (index >= 0 && lastData && isTextEntry(entry) &&
            entry.sectorCount == DATA_SECTORS_PER_PART && !holdsTextEnd(*lastData)) {
            usage_.unendedTexts_.push_back(std::size_t(index));
        }
    }

    bool holdsTextEnd(SectorAddress data) {
        if (image_.recordIndex(data) >= image_.recordCount()) return true;  // said elsewhere
        SectorBuffer sector;
        image_.readSector(data, sector);
        return std::find(sector.begin(), sector.end(), AGAT_TEXT_END) != sector.end();
    }

    // The catalog sectors (17,15) down to (17,1), as a blank volume chains them.
    static constexpr std::uint8_t STANDARD_CATALOG_SECTORS = 15;

    DiskImage& image_;
    const Vtoc& vtoc_;
    VolumeUsage& usage_;
    std::vector<SectorAddress> catalogSectors_;  // read by the catalog walk, in order
    std::vector<CatalogSlot> neverUsed_;         // the entries never used met so far
    bool catalogEnded_ = false;
    std::size_t slotsBeforeEndMark_ = 0;
    SectorAddress chainBreak_{};  // where the catalog walk stopped: a link, or its loop's return
    bool linkBroken_ = false;     // the chain walked last had a link off the volume or image
    std::bitset<SECTORS_PER_VOLUME> listsWalked_;
};

VolumeUsage VolumeUsage::of(DiskImage& image, const Vtoc& vtoc) {
    VolumeUsage usage;
    Walk(image, vtoc, usage).run();
    return usage;
}

std::set<unsigned> VolumeUsage::usedOnlyBy(const std::vector<CatalogSlot>& slots) const {
    std::set<unsigned> going, kept;
    for (const Step& step : steps_) {
        const Claim& claim = step.claim;
        if (!step.loop.empty() || !claim.readable) continue;
        const bool goes =
            claim.entry >= 0 && std::find(slots.begin(), slots.end(),
                                          entries_[std::size_t(claim.entry)].slot) != slots.end();
        (goes ? going : kept).insert(volumeRecord(claim.address));
    }
    for (unsigned record : kept) going.erase(record);
    return going;
}

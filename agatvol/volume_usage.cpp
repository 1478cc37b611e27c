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
    bool claim(SectorAddress address, const std::string& owner, int entry) {
        const bool readable =
            onVolume(address) && image_.recordIndex(address) < image_.recordCount();
        usage_.steps_.push_back({{address, owner, entry, readable}, ""});
        return readable;
    }

    void loop(const std::string& text) { usage_.steps_.push_back({{{}, "", -1, false}, text}); }

    // The chain from `first`, each sector that can be read claimed, read into `sector` and
    // handed to `visit`.
    template <typename Visit>
    void walkChain(SectorAddress first, const std::string& owner, int entry,
                   const std::string& loopText, SectorBuffer& sector, Visit visit) {
        SectorChain chain(image_, first, sector,
                          [&](SectorAddress at) { return claim(at, owner, entry); });
        while (chain.next()) visit(chain.current());
        if (const auto looped = chain.loopedTo()) loop(loopText + sectorText(*looped));
    }

    // The files of the catalog, up to the first entry never used; the sectors of the chain
    // are the catalog's all the same, to its end.
    void walkCatalog() {
        bool ended = false;
        SectorBuffer sector;
        walkChain(vtoc_.firstCatalogSector(), "the catalog", -1, "the catalog chain returns to ",
                  sector, [&](SectorAddress at) {
                      for (unsigned index = 0; index < ENTRIES_PER_CATALOG_SECTOR && !ended;
                           ++index) {
                          const CatalogEntry entry(sector, index);
                          ended = entry.neverUsed();
                          if (!ended && !entry.deleted()) addEntry(entry, {index, at});
                      }
                  });
    }

    void addEntry(const CatalogEntry& entry, CatalogSlot slot) {
        const auto name = entry.fileName();
        const auto end = std::find_if(name.rbegin(), name.rend(), [](std::uint8_t code) {
                             return code != NAME_FILLER;
                         }).base();
        usage_.entries_.push_back({std::vector<std::uint8_t>(name.begin(), end), entry.fileType(),
                                   entry.sectorCount(), entry.tsList(), slot});
    }

    void walkLists(int index) {
        const ListedEntry& entry = usage_.entries_[std::size_t(index)];
        const std::string name = agatToCp866(entry.name);
        SectorBuffer list;
        walkChain(entry.tsList, "the list of " + name, index,
                  "the lists of " + name + " return to ", list, [&](SectorAddress) {
                      for (unsigned pair = 0; pair < PAIRS_PER_LIST; ++pair) {
                          const SectorAddress data = tsListPair(list, pair);
                          if (data.track != 0) claim(data, name, index);
                      }
                  });
    }

    DiskImage& image_;
    const Vtoc& vtoc_;
    VolumeUsage& usage_;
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

#include "volume_damage.h"

#include <map>

#include "catalog.h"
#include "disk_image.h"
#include "text_decoding.h"
#include "ts_list.h"
#include "visited_records.h"
#include "vtoc.h"

namespace {

std::string at(SectorAddress address) {
    return "(" + std::to_string(address.track) + "," + std::to_string(address.sector) + ")";
}

bool onVolume(SectorAddress address) {
    return address.track < TRACKS_PER_VOLUME && address.sector < SECTORS_PER_TRACK;
}

class DamageFinder {
  public:
    DamageFinder(DiskImage& image, const Vtoc& vtoc) : image_(image), vtoc_(vtoc) {}

    std::vector<std::string> run() {
        claim({CATALOG_TRACK, VTOC_SECTOR}, "the volume table");
        for (const auto& [name, list] : readCatalog()) walkFile(name, list);
        findUnusedInUse();
        return findings_;
    }

  private:
    // Notes that `owner` uses the sector; false when it cannot be read there.
    bool claim(SectorAddress address, const std::string& owner) {
        if (!onVolume(address)) {
            findings_.push_back(owner + ": " + at(address) + " is off the volume");
            return false;
        }
        if (image_.recordIndex(address) >= image_.recordCount()) {
            findings_.push_back(owner + ": " + at(address) + " is past the end of the image");
            return false;
        }
        const unsigned record = volumeRecord(address);
        const auto [previous, first] = owners_.emplace(record, owner);
        if (!first) {
            findings_.push_back(at(address) + " is used by " + previous->second + " and by " +
                                owner);
        }
        if (vtoc_.freeSectorBits(address.track) & (1u << address.sector)) {
            findings_.push_back(owner + ": " + at(address) + " is in use but free in the map");
        }
        return true;
    }

    // The files of the catalog, up to the first entry never used; the sectors of the chain
    // are the catalog's all the same, to its end.
    std::vector<std::pair<std::string, SectorAddress>> readCatalog() {
        std::vector<std::pair<std::string, SectorAddress>> files;
        bool ended = false;
        VisitedRecords visited;
        SectorBuffer sector;
        for (SectorAddress next = vtoc_.firstCatalogSector(); next.track != 0;
             next = {sector[CATALOG_NEXT_TRACK], sector[CATALOG_NEXT_SECTOR]}) {
            if (!visited.firstVisit(next)) {
                findings_.push_back("the catalog chain returns to " + at(next));
                break;
            }
            if (!claim(next, "the catalog")) break;
            image_.readSector(next, sector);
            for (unsigned index = 0; index < ENTRIES_PER_CATALOG_SECTOR && !ended; ++index) {
                const CatalogEntry entry(sector, index);
                ended = entry.neverUsed();
                if (!ended && !entry.deleted()) files.emplace_back(nameOf(entry), entry.tsList());
            }
        }
        return files;
    }

    // A live entry's list is never on track 0: that first byte marks an entry never used.
    void walkFile(const std::string& name, SectorAddress firstList) {
        VisitedRecords visited;
        SectorBuffer list;
        for (SectorAddress next = firstList; next.track != 0;
             next = {list[TS_LIST_NEXT_TRACK], list[TS_LIST_NEXT_SECTOR]}) {
            if (!visited.firstVisit(next)) {
                findings_.push_back("the lists of " + name + " return to " + at(next));
                return;
            }
            if (!claim(next, "the list of " + name)) return;
            image_.readSector(next, list);
            for (unsigned pair = 0; pair < PAIRS_PER_LIST; ++pair) {
                const SectorAddress data = tsListPair(list, pair);
                if (data.track != 0) claim(data, name);
            }
        }
    }

    // Track 0 holds the boot code, which no catalog names.
    void findUnusedInUse() {
        for (unsigned track = 1; track < TRACKS_PER_VOLUME; ++track) {
            const std::uint16_t free = vtoc_.freeSectorBits(track);
            for (unsigned sector = 0; sector < SECTORS_PER_TRACK; ++sector) {
                const SectorAddress address{std::uint8_t(track), std::uint8_t(sector)};
                if (!(free & (1u << sector)) && !owners_.count(volumeRecord(address))) {
                    findings_.push_back(at(address) + " is in use in the map, but nothing uses it");
                }
            }
        }
    }

    static std::string nameOf(const CatalogEntry& entry) {
        std::string name = agatToCp866(entry.fileName());
        while (!name.empty() && name.back() == ' ') name.pop_back();
        return name;
    }

    DiskImage& image_;
    const Vtoc& vtoc_;
    std::map<unsigned, std::string> owners_;
    std::vector<std::string> findings_;
};

}  // namespace

std::vector<std::string> findDamage(DiskImage& image, const Vtoc& vtoc) {
    return DamageFinder(image, vtoc).run();
}

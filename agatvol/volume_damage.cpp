/*
 * Sets the recorded walk over a volume against the sector map and gathers the differences as text
 * lines. The first pass goes through the steps, copying loop messages and checking claims, and
 * notes who owns each sector that could be read. The second pass goes over the map and looks for
 * sectors in use that have no owner, so it has to come after the first has filled the owner table.
 */
#include "volume_damage.h"

#include <map>

#include "volume_usage.h"
#include "vtoc.h"

namespace {

class DamageFinder {
  public:
    DamageFinder(const Vtoc& vtoc, const VolumeUsage& usage) : vtoc_(vtoc), usage_(usage) {}

    std::vector<std::string> run() {
        for (const VolumeUsage::Step& step : usage_.steps()) {
            if (step.loop.empty()) {
                check(step.claim);
            } else {
                findings_.push_back(step.loop);
            }
        }
        findUnusedInUse();
        return findings_;
    }

  private:
    void check(const VolumeUsage::Claim& claim) {
        const SectorAddress address = claim.address;
        const std::string& owner = claim.owner;
        // A link off the volume is read where its record lies, as readers read it, but the
        // map has no place for it.
        if (!onVolume(address) || !claim.readable) {
            findings_.push_back(
                owner + ": " + sectorText(address) +
                (onVolume(address) ? " is past the end of the image" : " is off the volume"));
            return;
        }
        // emplace keeps the first owner and leaves the entry alone on later claims. With claims by
        // A, B and C on one sector, the findings pair A with B, then A with C, never B with C.
        const auto [previous, first] = owners_.emplace(volumeRecord(address), owner);
        if (!first) {
            findings_.push_back(sectorText(address) + " is used by " + previous->second +
                                " and by " + owner);
        }
        // Reached for repeated claims too, so a free sector claimed twice is reported once under
        // each claim's owner.
        if (vtoc_.isFree(address)) {
            findings_.push_back(owner + ": " + sectorText(address) +
                                " is in use but free in the map");
        }
    }

    // Track 0 holds the boot code, which no catalog names.
    void findUnusedInUse() {
        for (unsigned track = 1; track < TRACKS_PER_VOLUME; ++track) {
            for (unsigned sector = 0; sector < SECTORS_PER_TRACK; ++sector) {
                const SectorAddress address{std::uint8_t(track), std::uint8_t(sector)};
                if (!vtoc_.isFree(address) && !owners_.count(volumeRecord(address))) {
                    findings_.push_back(sectorText(address) +
                                        " is in use in the map, but nothing uses it");
                }
            }
        }
    }

    const Vtoc& vtoc_;
    const VolumeUsage& usage_;
    // First claimant of each readable sector, keyed by its volume record number.
    std::map<unsigned, std::string> owners_;
    std::vector<std::string> findings_;
};

}  // namespace

std::vector<std::string> findDamage(const Vtoc& vtoc, const VolumeUsage& usage) {
    return DamageFinder(vtoc, usage).run();
}

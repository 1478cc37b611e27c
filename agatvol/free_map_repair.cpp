#include "free_map_repair.h"

#include <bitset>

#include "volume_usage.h"
#include "vtoc.h"

namespace {

constexpr std::uint8_t BOOT_TRACK = 0;

bool repairable(SectorAddress address) {
    return onVolume(address) && address.track != BOOT_TRACK;
}

}  // namespace

std::vector<FreeMapChange> freeMapRepairs(const Vtoc& vtoc, const VolumeUsage& usage) {
    std::vector<FreeMapChange> changes;
    std::bitset<SECTORS_PER_VOLUME> marked;
    for (const VolumeUsage::Step& step : usage.steps()) {
        const VolumeUsage::Claim& claim = step.claim;
        if (!step.loop.empty() || !claim.readable || !repairable(claim.address)) continue;
        const unsigned record = volumeRecord(claim.address);
        if (!vtoc.isFree(claim.address) || marked.test(record)) continue;
        marked.set(record);
        changes.push_back({claim.address, false, claim.owner});
    }
    // Only a sector that no link names at all is freed: a link such as (17, 16), off the
    // volume as laid out, still reaches the record (18, 0), and a writer must not hand that out.
    for (unsigned track = BOOT_TRACK + 1; track < TRACKS_PER_VOLUME; ++track) {
        for (unsigned sector = 0; sector < SECTORS_PER_TRACK; ++sector) {
            const SectorAddress address{std::uint8_t(track), std::uint8_t(sector)};
            if (!vtoc.isFree(address) && !usage.used().has(address)) {
                changes.push_back({address, true, ""});
            }
        }
    }
    return changes;
}

void applyFreeMapChanges(Vtoc& vtoc, const std::vector<FreeMapChange>& changes) {
    for (const FreeMapChange& change : changes) {
        if (change.freed) {
            vtoc.markFree(change.address);
        } else {
            vtoc.markUsed(change.address);
        }
    }
}

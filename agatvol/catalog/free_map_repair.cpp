#include "free_map_repair.h"

#include <bitset>

#include "volume_usage.h"
#include "vtoc.h"

std::string reservedTrackOwner(unsigned track) {
    return track == BOOT_TRACK ? "the boot track" : "the catalog track";
}

namespace {

bool repairable(SectorAddress address) {
    return onVolume(address) && !isReservedTrack(address.track);
}

// The sectors of the reserved tracks that the map calls free are marked in use, by the track
// they lie on, after those a user of them was met for.
void markReservedTracks(const Vtoc& vtoc, std::bitset<SECTORS_PER_VOLUME>& marked,
                        std::vector<FreeMapChange>& changes) {
    for (unsigned track : {unsigned(BOOT_TRACK), unsigned(CATALOG_TRACK)}) {
        for (unsigned sector = 0; sector < SECTORS_PER_TRACK; ++sector) {
            const SectorAddress address{std::uint8_t(track), std::uint8_t(sector)};
            if (!vtoc.isFree(address) || marked.test(volumeRecord(address))) continue;
            changes.push_back({address, false, reservedTrackOwner(track)});
        }
    }
}

}  // namespace

std::vector<FreeMapChange> freeMapRepairs(const Vtoc& vtoc, const VolumeUsage& usage) {
    std::vector<FreeMapChange> changes;
    std::bitset<SECTORS_PER_VOLUME> marked;
    for (const VolumeUsage::Step& step : usage.steps()) {
        const VolumeUsage::Claim& claim = step.claim;
        if (!step.loop.empty() || !claim.readable) continue;
        const unsigned record = volumeRecord(claim.address);
        if (!onVolume(claim.address) || !vtoc.isFree(claim.address) || marked.test(record)) {
            continue;
        }
        marked.set(record);
        changes.push_back({claim.address, false, claim.owner});
    }
    markReservedTracks(vtoc, marked, changes);
    // Only a sector that no link names at all is freed: a link such as (17, 16), off the
    // volume as laid out, still reaches the record (18, 0), and a writer must not hand that out.
    for (unsigned track = 0; track < TRACKS_PER_VOLUME; ++track) {
        for (unsigned sector = 0; sector < SECTORS_PER_TRACK; ++sector) {
            const SectorAddress address{std::uint8_t(track), std::uint8_t(sector)};
            if (repairable(address) && !vtoc.isFree(address) && !usage.used().has(address)) {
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

#include "volume_damage.h"

#include <algorithm>
#include <map>
#include <span>

#include "file_part.h"
#include "free_map_repair.h"
#include "name_key.h"
#include "text_decoding.h"
#include "volume_usage.h"
#include "vtoc.h"

namespace {

// Whether the part `digit` of `base` is proved a later part of a text whose part 0 is gone:
// the parts 1 to k of `base` stand on the volume, k at least 2 and `digit` among them, each
// but the last a full part of 80 data sectors, as only a store of one text writes them.
bool provedLaterPart(std::span<const std::uint8_t> base, std::uint8_t digit,
                     const std::vector<ListedEntry>& entries) {
    std::vector<const ListedEntry*> parts;  // parts 1, 2, ... as long as they follow
    for (unsigned k = 1; k < PART_DIGITS; ++k) {
        const NameKey key = nameKey(filePartName(base, k));
        const auto part = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
            return isTextEntry(e) && hasNameKey(e.name, key);
        });
        if (part == entries.end()) break;
        parts.push_back(&*part);
    }
    if (parts.size() < 2 || unsigned(digit - FIRST_PART_DIGIT) > parts.size()) return false;
    return std::all_of(parts.begin(), parts.end() - 1, [](const ListedEntry* part) {
        return part->sectorCount == DATA_SECTORS_PER_PART;
    });
}

class DamageFinder {
  public:
    DamageFinder(const Vtoc& vtoc, const VolumeUsage& usage) : vtoc_(vtoc), usage_(usage) {}

    std::vector<Damage> run() {
        for (const VolumeUsage::Step& step : usage_.steps()) {
            if (step.loop.empty()) {
                check(step.claim);
            } else {
                findings_.push_back({DamageKind::loop, step.loop});
            }
        }
        findHiddenEntries();
        findPartsWithoutPartZero();
        findMissingLaterParts();
        findMapChanges();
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
                {onVolume(address) ? DamageKind::pastImageEnd : DamageKind::offVolume, owner,
                 address});
            return;
        }
        const auto [previous, first] = owners_.emplace(volumeRecord(address), owner);
        if (!first) findings_.push_back({DamageKind::usedTwice, owner, address, previous->second});
        if (vtoc_.isFree(address)) findings_.push_back({DamageKind::usedButFree, owner, address});
    }

    // Files cut off from the catalog, each named, so that the user knows what is still there.
    void findHiddenEntries() {
        for (const HiddenEntry& hidden : usage_.hidden()) {
            const DamageKind kind =
                hidden.reached ? DamageKind::pastCatalogEnd : DamageKind::unreachedEntry;
            findings_.push_back(
                {kind, "", hidden.entry.slot.sector, "", agatToCp866(hidden.entry.name)});
        }
    }

    // A split text is read from its part 0, so the later parts of a text whose part 0 is
    // gone (a store cut short before its last write, a removal cut short after its first)
    // are entries that no text reads. A name that ends in a digit is an ordinary name on the
    // Agat (K3, TOM2), so an entry counts as such a part only when the volume proves it (see
    // provedLaterPart).
    void findPartsWithoutPartZero() {
        const std::vector<ListedEntry>& entries = usage_.entries();
        for (const ListedEntry& entry : entries) {
            if (!isTextEntry(entry) || entry.name.size() < 2) continue;
            const std::uint8_t digit = entry.name.back();
            if (!isPartDigit(digit) || digit == FIRST_PART_DIGIT) continue;
            const auto base = std::span(entry.name).first(entry.name.size() - 1);
            const std::vector<std::uint8_t> partZero = filePartName(base, 0);
            const NameKey key = nameKey(partZero);
            const bool found = std::any_of(entries.begin(), entries.end(), [&](const auto& e) {
                return isTextEntry(e) && hasNameKey(e.name, key);
            });
            if (!found && provedLaterPart(base, digit, entries)) {
                findings_.push_back({DamageKind::partWithoutPartZero,
                                     "",
                                     {},
                                     "",
                                     agatToCp866(entry.name),
                                     agatToCp866(partZero)});
            }
        }
    }

    // A full part with no end of text whose next part is not there: a store or a rename cut
    // short, the text read without its end.
    void findMissingLaterParts() {
        const std::vector<ListedEntry>& entries = usage_.entries();
        for (std::size_t index : usage_.unendedTexts()) {
            const ListedEntry& entry = entries[index];
            const bool fullPart = entry.name.size() >= 2 && isPartDigit(entry.name.back()) &&
                                  entry.sectorCount == DATA_SECTORS_PER_PART;
            if (!fullPart) continue;
            const auto base = std::span(entry.name).first(entry.name.size() - 1);
            const unsigned next = unsigned(entry.name.back() - FIRST_PART_DIGIT) + 1;
            if (next >= PART_DIGITS) continue;
            const std::vector<std::uint8_t> nextName = filePartName(base, next);
            const NameKey key = nameKey(nextName);
            const bool found = std::any_of(entries.begin(), entries.end(), [&](const auto& e) {
                return isTextEntry(e) && hasNameKey(e.name, key);
            });
            if (!found) {
                findings_.push_back({DamageKind::laterPartMissing,
                                     "",
                                     {},
                                     "",
                                     agatToCp866(entry.name),
                                     agatToCp866(nextName)});
            }
        }
    }

    // What a repair of the map would change that no user of a sector has told already, so
    // that check and repair never disagree: the sectors of the boot and catalog tracks the
    // map calls free, and those it would free (none on those two tracks).
    void findMapChanges() {
        for (const FreeMapChange& change : freeMapRepairs(vtoc_, usage_)) {
            if (change.freed) {
                findings_.push_back({DamageKind::unusedInUse, "", change.address});
            } else if (!owners_.contains(volumeRecord(change.address))) {
                findings_.push_back({DamageKind::usedButFree, change.owner, change.address});
            }
        }
    }

    const Vtoc& vtoc_;
    const VolumeUsage& usage_;
    std::map<unsigned, std::string> owners_;
    std::vector<Damage> findings_;
};

}  // namespace

std::vector<Damage> findDamage(const Vtoc& vtoc, const VolumeUsage& usage) {
    return DamageFinder(vtoc, usage).run();
}

namespace {

// Whether a finding names one sector among many that one cause can give.
bool namesASector(DamageKind kind) {
    switch (kind) {
        case DamageKind::offVolume:
        case DamageKind::pastImageEnd:
        case DamageKind::usedTwice:
        case DamageKind::usedButFree:
        case DamageKind::unusedInUse:
            return true;
        case DamageKind::loop:
        case DamageKind::partWithoutPartZero:
        case DamageKind::laterPartMissing:
        case DamageKind::pastCatalogEnd:
        case DamageKind::unreachedEntry:
            return false;
    }
    return false;
}

bool namesAHiddenEntry(DamageKind kind) {
    return kind == DamageKind::pastCatalogEnd || kind == DamageKind::unreachedEntry;
}

bool sameCause(const Damage& a, const Damage& b) {
    if (namesAHiddenEntry(a.kind)) return a.kind == b.kind && a.address == b.address;
    return namesASector(a.kind) && a.kind == b.kind && a.owner == b.owner &&
           a.firstOwner == b.firstOwner;
}

}  // namespace

std::vector<DamageGroup> groupDamage(const std::vector<Damage>& damage) {
    std::vector<DamageGroup> groups;
    for (const Damage& finding : damage) {
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const DamageGroup& g) {
            return sameCause(g.first, finding);
        });
        const bool named = namesAHiddenEntry(finding.kind);
        if (group == groups.end()) {
            groups.push_back({finding, 1, {finding.address}, {}});
            if (named) groups.back().names.push_back(finding.cp866Name);
            continue;
        }
        ++group->count;
        if (named) group->names.push_back(finding.cp866Name);
        if (group->addresses.size() < GROUP_ADDRESSES_KEPT) {
            group->addresses.push_back(finding.address);
        }
    }
    return groups;
}

namespace {

// The texts the walk found, each split text as one.
std::vector<StoredFile> textsOf(const VolumeUsage& usage) {
    std::vector<ListedEntry> texts;
    for (const ListedEntry& entry : usage.entries()) {
        if (isTextEntry(entry)) texts.push_back(entry);
    }
    return groupFiles(texts);
}

}  // namespace

std::vector<UnequalParts> unequalPartsOf(const VolumeUsage& usage) {
    std::vector<UnequalParts> unequal;
    for (const StoredFile& file : textsOf(usage)) {
        if (!file.unequalParts) continue;
        std::vector<unsigned> perDigit(PART_DIGITS, 0);
        for (const ListedEntry& entry : file.entries)
            ++perDigit[entry.name.back() - FIRST_PART_DIGIT];
        const auto most = std::max_element(perDigit.begin(), perDigit.end());
        const auto digit = unsigned(most - perDigit.begin());
        unequal.push_back({agatToCp866(file.name), file.entries,
                           agatToCp866(filePartName(file.name, digit)), *most});
    }
    return unequal;
}

// From the scan's entries rather than a reading of the catalog, so that a catalog that leads
// past the image, which a check reports, gives the names it has.
std::vector<SharedName> sharedTextNames(const VolumeUsage& usage) {
    std::vector<SharedName> shared;
    for (const StoredFile& file : textsOf(usage)) {
        if (file.namesakes > 1 && file.entry == 1) {
            shared.push_back({agatToCp866(file.name), file.namesakes});
        }
    }
    return shared;
}

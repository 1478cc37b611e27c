/*
 * Builds the phrases that front ends show for a volume's faults, findings and refusals. The
 * functions keep no state and print nothing: each takes a finished result and gives a string
 * without a line end, for the caller to place. Two of them, openingProblem and noRoomText, give an
 * empty string when they have nothing to say, so a caller must test for that before printing.
 */
#include "volume_words.h"

#include <cstdint>

#include "geometry.h"
#include "run_error.h"
#include "text_decoding.h"
#include "volume_damage.h"
#include "volume_opening.h"
#include "volume_usage.h"

// The fault's own detail wins over its code, since it can name the place; the code only picks a
// general phrase when the detail is empty.
std::string damageText(const RunError& error) {
    if (!error.detail.empty()) return error.detail;
    if (error.code == run_error_code::READ_FAILED) return "cannot be read";
    if (error.code == run_error_code::WRITE_FAILED) return "cannot be written";
    return "cannot be read or written";
}

std::string damageFindingText(const Damage& damage) {
    const std::string sector = sectorText(damage.address);
    switch (damage.kind) {
        // For a loop, owner already holds the whole sentence, so no sector is added.
        case DamageKind::loop:
            return damage.owner;
        case DamageKind::offVolume:
            return damage.owner + ": " + sector + " is off the volume";
        case DamageKind::pastImageEnd:
            return damage.owner + ": " + sector + " is past the end of the image";
        case DamageKind::usedTwice:
            return sector + " is used by " + damage.firstOwner + " and by " + damage.owner;
        case DamageKind::usedButFree:
            return damage.owner + ": " + sector + " is in use but free in the map";
        case DamageKind::partWithoutPartZero:
            return damage.cp866Name + ": a part without its part 0 (" + damage.partZero + ")";
        // Here partZero carries the name of the missing later part, not of a part 0.
        case DamageKind::laterPartMissing:
            return damage.cp866Name + ": a full part that does not end its text, without the " +
                   "part after it (" + damage.partZero + ")";
        case DamageKind::unusedInUse:
            return sector + " is in use in the map, but nothing uses it";
        case DamageKind::pastCatalogEnd:
            return damage.cp866Name + ": an entry in " + sector +
                   " past the catalog's end (an entry never used), which no reader reaches";
        case DamageKind::unreachedEntry:
            return damage.cp866Name + ": an entry in " + sector +
                   ", a catalog sector the chain does not reach";
    }
    // Reached only by a kind without a case above; the owner alone is still better than an empty
    // line.
    return damage.owner;
}

// Tells just two kinds apart: whatever is not pastCatalogEnd is worded as a sector the chain does
// not reach, so pass no group of another kind. The wording is plural, for groups of two entries or
// more.
std::string hiddenEntriesText(const DamageGroup& group) {
    std::string names;
    for (const std::string& name : group.names) names += (names.empty() ? "" : ", ") + name;
    const std::string sector = sectorText(group.first.address);
    const std::string entries = std::to_string(group.count) + " entries";
    if (group.first.kind == DamageKind::pastCatalogEnd) {
        return sector + " holds " + entries +
               " past the catalog's end (an entry never used), which no reader reaches: " + names;
    }
    return sector + ", a catalog sector the chain does not reach, holds " + entries + ": " + names;
}

std::string holeNote(const FileHoles& holes) {
    const std::string pairs = holes.holes == 1 ? "1 pair" : std::to_string(holes.holes) + " pairs";
    return holes.cp866Name + ": its lists leave " + pairs +
           " empty before later ones, read as sectors of zeros";
}

std::string withThousands(std::uint64_t number) {
    std::string digits = std::to_string(number);
    // Commas go in from the right, so the positions still to come do not shift: 1234567 becomes
    // 1234,567 and then 1,234,567. Stopping at 3 keeps a comma from the front: 143360 gives
    // 143,360, not ,143,360.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

namespace {

// For part 1 the count is the length of the whole image, so the image is the subject; for part 2
// it is what lies behind the first volume.
std::string shortness(unsigned part, std::uint64_t partBytes) {
    return std::string(part == 2 ? "part 2 is" : "image") +
           " too short: " + withThousands(partBytes) + (partBytes == 1 ? " byte" : " bytes") +
           ", a volume needs " + withThousands(BYTES_PER_VOLUME);
}

}  // namespace

std::string openingProblem(const OpenedVolume& opened) {
    using Refusal = OpenedVolume::Refusal;
    if (opened.refusal == Refusal::heldByAnother) return "held by another program";
    if (opened.refusal == Refusal::noSuchPart) {
        return "the image holds one volume, so it has no part 2";
    }
    // tooShort has no test of its own: its count of bytes leads here, as does that of a short
    // volume opened for a check, which has no refusal. The two refusals above are given before the
    // part is measured.
    if (opened.partBytes) return shortness(opened.part, *opened.partBytes);
    return "";
}

std::string noRoomText(const StoreResult& result, const std::string& shownName,
                       const std::string& path) {
    using Outcome = StoreResult::Outcome;
    // Sectors are reported against the path, catalog entries against the name.
    if (result.outcome == Outcome::noRoom) {
        return path + ": needs " + counted(result.needed, "sector", "sectors") +
               ", the volume has " + std::to_string(result.free) + " free";
    }
    if (result.outcome == Outcome::noCatalogRoom) {
        return shownName + ": needs " + counted(result.needed, "catalog entry", "catalog entries") +
               ", the catalog has " + std::to_string(result.free) + " free; nothing was stored";
    }
    return "";
}

std::string volumeSubject(const std::string& image, unsigned part, bool oneOfTwo) {
    return oneOfTwo ? image + " part " + std::to_string(part) : image;
}

/*
 * Turns a thrown fault or a finding of damage into one phrase without a line end. Both functions
 * only read the value they are given.
 */
#include "damage_text.h"

#include "run_error.h"
#include "unequal_parts_text.h"
#include "volume_damage.h"
#include "volume_usage.h"

std::string damageText(const RunError& error) {
    // A detail wins over the error code, which is all there is to go by when the detail is empty.
    if (!error.detail.empty()) return error.detail;
    if (error.code == run_error_code::READ_FAILED) return "cannot be read";
    if (error.code == run_error_code::WRITE_FAILED) return "cannot be written";
    return "cannot be read or written";
}

std::string damageFindingText(const Damage& damage) {
    const std::string sector = sectorText(damage.address);
    switch (damage.kind) {
        case DamageKind::loop:
            // For a loop, `owner` holds the finished sentence rather than the name of an owner, so
            // no sector is added.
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
        case DamageKind::unequalParts:
            return unequalPartsText(damage.cp866Name, damage.entries);
        case DamageKind::unusedInUse:
            return sector + " is in use in the map, but nothing uses it";
    }
    // The switch has no default, so a compiler can warn about a kind left without a case; such a
    // value ends here.
    return damage.owner;
}

#include "volume_change.h"

#include <algorithm>

#include "file_removal.h"
#include "name_key.h"
#include "text_decoding.h"
#include "ts_list.h"

std::optional<VolumeChange> Volume::change() {
    if (!scan_.verdict().writable()) return std::nullopt;
    return VolumeChange(*this);
}

VolumeChange::VolumeChange(Volume& volume)
    : volume_(volume), image_(volume.image_), vtoc_(volume.vtoc_) {}

const VolumeUsage& VolumeChange::scan() const {
    return volume_.scan_;
}

void VolumeChange::rescan() {
    volume_.rescan();
}

ImportResult VolumeChange::importText(PcTextSource& text, std::vector<std::uint8_t> agatName,
                                      std::function<void(std::uint64_t consumed)> sectorFilled) {
    const ImportResult result = ::importText(
        {image_, vtoc_, scan().used(), text, std::move(agatName), std::move(sectorFilled)},
        scan().freeSlots());
    rescan();
    return result;
}

// The texts a new text of this name would stand beside: the entry of the name and every
// text of the name with a part digit, so that neither a second NAME0 nor a stray NAME1 can
// end up among the new parts.
std::vector<ListedEntry> VolumeChange::textEntriesOfName(
    const std::vector<std::uint8_t>& agatName) {
    const NameKey key = nameKey(agatName);
    std::vector<ListedEntry> named;
    for (const ListedEntry& entry : volume_.entries()) {
        if (!isTextEntry(entry)) continue;
        if (hasNameKey(entry.name, key) || isPartName(entry.name, key)) named.push_back(entry);
    }
    return named;
}

namespace {

std::vector<CatalogSlot> slotsOf(const std::vector<ListedEntry>& entries) {
    std::vector<CatalogSlot> slots;
    for (const ListedEntry& entry : entries) slots.push_back(entry.slot);
    return slots;
}

// Whether the entries are more than one text: several entries of the name itself, or two of
// one part digit.
bool severalTexts(const std::vector<ListedEntry>& named, const std::vector<std::uint8_t>& name) {
    const NameKey key = nameKey(name);
    unsigned exact = 0;
    std::vector<unsigned> byDigit(PART_DIGITS, 0);
    for (const ListedEntry& entry : named) {
        if (hasNameKey(entry.name, key)) {
            ++exact;
        } else {
            ++byDigit[entry.name.back() - FIRST_PART_DIGIT];
        }
    }
    return exact > 1 ||
           std::any_of(byDigit.begin(), byDigit.end(), [](unsigned count) { return count > 1; });
}

// The first of the texts a new text of `name` would stand beside that is no part of one text
// of that name: a lone K1 beside a new K, whose part K0 would make K1 its part 1. A replace
// may take the old text's own entries, never another text's.
std::optional<ListedEntry> anotherTextAmong(const std::vector<ListedEntry>& named,
                                            const std::vector<std::uint8_t>& name) {
    const NameKey key = nameKey(name);
    for (const StoredFile& file : groupFiles(named)) {
        if (!hasNameKey(file.name, key)) return file.entries.front();
    }
    return std::nullopt;
}

// The stem a name with a part digit would join as a part: NOTE for NOTE1 when a text NOTE0
// stands beside it, so that the renamed entry would be read as part of the text NOTE.
bool joinsASplitText(const std::vector<std::uint8_t>& name,
                     const std::vector<ListedEntry>& others) {
    if (name.size() < 2 || !isPartDigit(name.back())) return false;
    const NameKey stem = nameKey(std::span(name).first(name.size() - 1));
    const NameKey partZero = nameKey(filePartName(std::span(name).first(name.size() - 1), 0));
    return std::any_of(others.begin(), others.end(), [&](const ListedEntry& entry) {
        return isTextEntry(entry) && isPartName(entry.name, stem) &&
               (hasNameKey(entry.name, partZero) || name.back() == FIRST_PART_DIGIT);
    });
}

}  // namespace

std::optional<StoreResult> VolumeChange::replaceRefusal(const std::vector<std::uint8_t>& agatName,
                                                        const std::vector<ListedEntry>& old,
                                                        bool force) {
    using Outcome = StoreResult::Outcome;
    if (severalTexts(old, agatName)) return StoreResult{Outcome::severalTexts};
    if (!force && std::any_of(old.begin(), old.end(), isLocked)) {
        return StoreResult{Outcome::locked};
    }
    return std::nullopt;
}

StoreResult VolumeChange::storeText(const std::vector<std::uint8_t>& agatName,
                                    std::span<const std::uint8_t> cp866Text, StoreRules rules,
                                    std::function<void(std::uint64_t consumed)> sectorFilled) {
    using Outcome = StoreResult::Outcome;
    std::vector<ListedEntry> old = textEntriesOfName(agatName);
    if (const auto other = anotherTextAmong(old, agatName)) {
        return {Outcome::partsTaken, 0, 0, agatToCp866(other->name)};
    }
    if (!old.empty() && !rules.replace) return {Outcome::exists};
    if (!old.empty()) {
        if (auto refusal = replaceRefusal(agatName, old, rules.force)) return *refusal;
    }
    const StoreSpace space = spaceToStore(cp866Text);
    const std::uint64_t sectors = volume_.allocatableSectors();
    const std::uint64_t entries = scan().freeSlots().size();
    PcTextInMemory source(cp866Text);
    const ImportJob job{image_, vtoc_, scan().used(), source, agatName, std::move(sectorFilled)};
    if (!old.empty() && sectors >= space.sectors) {
        if (const auto places = inPlacePlaces(old, space.parts)) {
            const std::set<unsigned> oldOnly = scan().usedOnlyBy(slotsOf(old));
            replaceTextInPlace(job, places->slots, places->retired);
            freeSectors(image_, vtoc_, oldOnly);
            rescan();
            return {Outcome::stored};
        }
    }
    if (sectors < space.sectors || entries < space.parts) {
        if (auto refusal = makeRoomWhereTheOldTextIs(old, space)) return *refusal;
        old.clear();
    }
    storeTextDurably(job, scan().freeSlots());
    rescan();
    // The old entries keep their places in the catalog, beside the new ones; the new text is
    // on the medium before they go, so that a crash leaves at least one of the two.
    if (!old.empty()) {
        image_.barrier();
        deleteEntries(old, true);
    }
    return {Outcome::stored};
}

// Only room where the old text is: it goes first, unless even then the new one would not fit.
std::optional<StoreResult> VolumeChange::makeRoomWhereTheOldTextIs(
    const std::vector<ListedEntry>& old, const StoreSpace& space) {
    using Outcome = StoreResult::Outcome;
    const std::uint64_t sectors = volume_.allocatableSectors();
    const std::uint64_t entries = scan().freeSlots().size();
    const std::uint64_t freedSectors = sectorsFreedByRemoving(scan(), slotsOf(old));
    const std::uint64_t freedEntries = scan().roomEndsEarly() ? 0 : old.size();
    if (sectors + freedSectors < space.sectors)
        return StoreResult{Outcome::noRoom, space.sectors, sectors};
    if (entries + freedEntries < space.parts) {
        return StoreResult{Outcome::noCatalogRoom, space.parts, entries};
    }
    deleteEntries(old, true);
    return std::nullopt;
}

// The places a replacement can take in one catalog sector write: the old text's entries, in
// part order, all in one catalog sector, and as many free entries of that sector as the new
// text has parts beyond them; the old entries beyond the new parts are retired. Nothing when
// the old text is no one whole text or spans sectors, or its sector lacks the room.
std::optional<VolumeChange::InPlace> VolumeChange::inPlacePlaces(
    const std::vector<ListedEntry>& old, std::uint64_t parts) const {
    const std::vector<StoredFile> files = groupFiles(old);
    if (files.size() != 1 || !files.front().problem.empty()) return std::nullopt;
    const std::vector<ListedEntry>& entries = files.front().entries;
    const SectorAddress sector = entries.front().slot.sector;
    InPlace places;
    for (const ListedEntry& entry : entries) {
        if (entry.slot.sector != sector) return std::nullopt;
        (places.slots.size() < parts ? places.slots : places.retired).push_back(entry.slot);
    }
    for (const CatalogSlot& free : scan().freeSlots()) {
        if (places.slots.size() < parts && free.sector == sector) places.slots.push_back(free);
    }
    if (places.slots.size() < parts) return std::nullopt;
    return places;
}

StoreResult VolumeChange::storeFile(const FileToWrite& file, StoreRules rules) {
    using Outcome = StoreResult::Outcome;
    const NameKey key = nameKey(file.name);
    std::vector<ListedEntry> old;
    for (const ListedEntry& entry : volume_.entries()) {
        if (hasNameKey(entry.name, key)) old.push_back(entry);
    }
    if (!old.empty()) {
        const bool sameType = typeWithoutLock(old.front().type) == typeWithoutLock(file.type);
        if (!rules.replace || !sameType) return {Outcome::exists};
        if (old.size() > 1) return {Outcome::severalTexts};
        if (isLocked(old.front()) && !rules.force) return {Outcome::locked};
    }
    const std::uint64_t needed = sectorsToWrite(file);
    const std::uint64_t free = volume_.allocatableSectors();
    if (needed > free) return {Outcome::noRoom, needed, free};
    if (scan().freeSlots().empty()) return {Outcome::noCatalogRoom, 1, 0};
    writeFileEntry(image_, vtoc_, scan().used(), scan().freeSlots().front(), file);
    rescan();
    if (!old.empty()) {
        image_.barrier();
        deleteEntries(old, true);
    }
    return {Outcome::stored};
}

RemovalResult VolumeChange::remove(const std::vector<StoredFile>& files, bool force) {
    std::vector<ListedEntry> entries;
    for (const StoredFile& file : files) {
        for (const ListedEntry& entry : file.entries) {
            const bool listed =
                std::any_of(entries.begin(), entries.end(),
                            [&](const ListedEntry& e) { return e.slot == entry.slot; });
            if (!listed) entries.push_back(entry);
        }
    }
    RemovalResult result;
    result.locked = deleteEntries(entries, force);
    if (result.locked.empty()) result.removed = files.size();
    return result;
}

std::vector<std::string> VolumeChange::deleteEntries(const std::vector<ListedEntry>& entries,
                                                     bool force) {
    std::vector<std::string> locked;
    for (const ListedEntry& entry : entries) {
        if (isLocked(entry) && !force) locked.push_back(agatToCp866(entry.name));
    }
    if (!locked.empty() || entries.empty()) return locked;
    removeEntries(image_, vtoc_, scan(), slotsOf(entries));
    rescan();
    return locked;
}

RenameResult VolumeChange::rename(const StoredFile& file, const HostEncoding& typedIn,
                                  const std::string& typedName) {
    using Outcome = RenameResult::Outcome;
    const std::size_t longest = file.split ? LONGEST_PART_NAME : FILE_NAME_LENGTH;
    const StorableName name = storableName(typedIn, typedName, longest);
    if (!name.codes) return {Outcome::badName, name.problem, longest};
    switch (renameTo(file, *name.codes)) {
        case RenameOutcome::renamed:
            return {Outcome::renamed, NameProblem::none, longest};
        case RenameOutcome::locked:
            return {Outcome::locked, NameProblem::none, longest};
        case RenameOutcome::joinsSplitText:
            return {Outcome::joinsSplitText, NameProblem::none, longest};
        case RenameOutcome::nameTaken:
            break;
    }
    return {Outcome::nameTaken, NameProblem::none, longest};
}

RenameOutcome VolumeChange::renameTo(const StoredFile& file,
                                     const std::vector<std::uint8_t>& newName) {
    for (const ListedEntry& entry : file.entries) {
        if (isLocked(entry)) return RenameOutcome::locked;
    }
    std::vector<std::vector<std::uint8_t>> names;
    for (std::size_t i = 0; i < file.entries.size(); ++i) {
        names.push_back(file.split ? filePartName(newName, unsigned(i)) : newName);
    }
    // Taken when another entry of any type has one of the new names, or, for a text, when a
    // text of the new name stands whole or in parts, which a lookup would take first or
    // mix in; the file's own entries may have them, as a change of letter case does.
    // A lone text renamed to NAME+digit beside a split text NAME would be read as its part.
    const bool text = isTextEntry(file.entries.front());
    std::vector<CatalogSlot> texts;
    if (text) texts = slotsOf(textEntriesOfName(newName));
    std::vector<ListedEntry> others;
    for (const ListedEntry& entry : volume_.entries()) {
        const bool own =
            std::any_of(file.entries.begin(), file.entries.end(),
                        [&](const ListedEntry& mine) { return mine.slot == entry.slot; });
        if (!own) others.push_back(entry);
    }
    if (text && !file.split && joinsASplitText(newName, others)) {
        return RenameOutcome::joinsSplitText;
    }
    for (const ListedEntry& entry : others) {
        if (std::find(texts.begin(), texts.end(), entry.slot) != texts.end()) {
            return RenameOutcome::nameTaken;
        }
        for (const auto& name : names) {
            if (hasNameKey(entry.name, nameKey(name))) return RenameOutcome::nameTaken;
        }
    }
    changeCatalogEntries(
        image_, slotsOf(file.entries),
        [&](std::uint8_t* entry, std::size_t which) {
            std::fill_n(entry + ENTRY_FILE_NAME, FILE_NAME_LENGTH, NAME_FILLER);
            std::copy_n(names[which].begin(), std::min(names[which].size(), FILE_NAME_LENGTH),
                        entry + ENTRY_FILE_NAME);
        },
        CatalogWriteOrder::firstPlaceLast);
    rescan();
    return RenameOutcome::renamed;
}

LockResult VolumeChange::setLocked(const std::vector<StoredFile>& files, bool locked) {
    for (const StoredFile& file : files) {
        changeCatalogEntries(
            image_, slotsOf(file.entries),
            [&](std::uint8_t* entry, std::size_t) {
                entry[ENTRY_FILE_TYPE] = withLock(entry[ENTRY_FILE_TYPE], locked);
            },
            CatalogWriteOrder::firstPlaceLast);
    }
    rescan();
    return {files.size()};
}

MapRepair VolumeChange::repairFreeMap(bool dryRun) {
    if (!scan().brokenLists().empty()) {
        return {MapRepair::Freeing::heldForLists, volume_.inUseMarking().markUsedSectors(dryRun),
                scan().brokenLists()};
    }
    const std::vector<FreeMapChange> changes = freeMapRepairs(vtoc_, scan());
    volume_.changeMap(changes, dryRun);
    return {MapRepair::Freeing::done, changes, {}};
}

std::vector<std::string> VolumeChange::reviveHiddenEntries(bool dryRun) {
    std::vector<std::string> revived;
    for (const HiddenEntry& hidden : scan().hidden()) {
        if (hidden.reached) revived.push_back(agatToCp866(hidden.entry.name));
    }
    const std::vector<CatalogSlot> endMarks = scan().endMarksBeforeHidden();
    if (dryRun || endMarks.empty()) return revived;
    changeCatalogEntries(image_, endMarks, [](std::uint8_t* entry, std::size_t) {
        entry[ENTRY_TS_LIST_TRACK] = ENTRY_DELETED;
    });
    rescan();
    return revived;
}

InUseMarking Volume::inUseMarking() {
    return InUseMarking(*this);
}

void Volume::changeMap(const std::vector<FreeMapChange>& changes, bool dryRun) {
    if (dryRun || changes.empty()) return;
    applyFreeMapChanges(vtoc_, changes);
    writeVtoc(image_, vtoc_);
    rescan();
}

std::vector<FreeMapChange> InUseMarking::markUsedSectors(bool dryRun) {
    std::vector<FreeMapChange> marked;
    for (const FreeMapChange& change : freeMapRepairs(volume_.vtoc_, volume_.scan_)) {
        if (!change.freed) marked.push_back(change);
    }
    volume_.changeMap(marked, dryRun);
    return marked;
}

MapRepair repairMap(Volume& volume, bool dryRun) {
    if (auto change = volume.change()) return change->repairFreeMap(dryRun);
    MapRepair repair{
        MapRepair::Freeing::heldForCatalog, volume.inUseMarking().markUsedSectors(dryRun), {}};
    for (const HiddenEntry& hidden : volume.usage().hidden()) {
        if (!hidden.reached) repair.names.push_back(agatToCp866(hidden.entry.name));
    }
    return repair;
}

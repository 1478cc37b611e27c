#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "file_name.h"
#include "file_writer.h"
#include "free_map_repair.h"
#include "volume.h"

struct StoreRules {
    bool replace = false;  // a text of the name is replaced, not refused
    bool force = false;    //   even a locked one
};
struct StoreResult {
    enum class Outcome {
        stored,
        exists,
        locked,
        severalTexts,
        partsTaken,  // a part name is another text's: `other` names it
        noRoom,
        noCatalogRoom
    } outcome;
    std::uint64_t needed = 0;  // noRoom: the sectors the text needs; noCatalogRoom: entries
    std::uint64_t free = 0;    //   and those the volume has
    std::string other = {};    // code page 866
};
// joinsSplitText: the new name is a part name of a split text (NOTE1 beside NOTE0).
enum class RenameOutcome { renamed, locked, nameTaken, joinsSplitText };

// What a deletion did: every file, or none when a locked one kept them.
struct RemovalResult {
    std::size_t removed = 0;          // files deleted: all of them, or none
    std::vector<std::string> locked;  // code page 866 names of the locked entries that kept them
};

// What a rename of a typed name did, or why it did not.
struct RenameResult {
    enum class Outcome { renamed, badName, locked, nameTaken, joinsSplitText } outcome;
    NameProblem nameProblem = NameProblem::none;  // badName: what is wrong with it
    std::size_t longest = 0;                      // the most characters the new name may have
};

struct LockResult {
    std::size_t marked = 0;  // files whose entries now carry the mark asked for
};

// Every write to a volume goes through this one object, which only a volume whose scan found
// it writable hands out (Volume::change): storing, deleting, renaming, locking and repairing
// the map. A writer trusts nothing it reads, so each change takes only sectors the map calls
// free and nothing names, and entries only where the scan offers room; the volume is scanned
// again after each change. Transfers that fail end as run-time errors.
class VolumeChange {
  public:
    // The volume changed, for the reading a change needs (finding the files it is about).
    Volume& volume() { return volume_; }

    // Stores the text as the importer does: parts NAME0, NAME1, ... in the free entries, as
    // many as there are room for (see importText), each sector taken free in the map and
    // named by nothing. No name is looked at.
    ImportResult importText(PcTextSource& text, std::vector<std::uint8_t> agatName,
                            std::function<void(std::uint64_t consumed)> sectorFilled = {});

    // Stores a text of code page 866 bytes under `agatName`, whole or not at all: the
    // sectors and the catalog entries of every part are found before the first write, and a
    // refused store leaves the volume as it was. A text of that name (an entry of the name,
    // or parts of it) is refused unless `replace`, which stores the new text, then deletes the
    // old as remove does; when the two do not fit together, the old goes first. A text of
    // another name that the new parts would join (a lone K1 beside a new K) is refused
    // whatever the rules.
    StoreResult storeText(const std::vector<std::uint8_t>& agatName,
                          std::span<const std::uint8_t> cp866Text, StoreRules rules,
                          std::function<void(std::uint64_t consumed)> sectorFilled = {});

    // Stores one file of any type in one entry, whole or not at all (see writeFileEntry).
    // An entry of its name of any type refuses it unless `replace`, which replaces one of the
    // same type (a locked one only with `force`): the new file is stored, then the old
    // deleted, so that a crash leaves at least one of the two.
    StoreResult storeFile(const FileToWrite& file, StoreRules rules);

    // The one way entries leave the catalog, as the Agat's DOS deletes them: every entry of
    // these files, unless one is locked and `force` is not given; then nothing is deleted.
    RemovalResult remove(const std::vector<StoredFile>& files, bool force);

    // Renames the file to the name typed (in `typedIn`'s encoding): a split text keeps its
    // part digits, so its name is one character shorter than a file's may be.
    RenameResult rename(const StoredFile& file, const HostEncoding& typedIn,
                        const std::string& typedName);

    // Sets or clears the lock mark of every entry of the files; nothing refuses it.
    LockResult setLocked(const std::vector<StoredFile>& files, bool locked);

    // Lets the catalog walk reach the entries hidden past its end mark (see HiddenEntry), so
    // that they are listed again for the user to keep or delete: every entry never used
    // before the last of them is marked deleted, catalog sector by catalog sector in chain
    // order; no link is changed. Gives the code page 866 names of the entries brought back;
    // with `dryRun` nothing is written.
    std::vector<std::string> reviveHiddenEntries(bool dryRun);

    // Makes the free map agree with what the volume names (see freeMapRepairs) and gives the
    // changes; no entry and no data is touched. The map is written in one sector, the volume
    // table, so that a crash leaves either the old map or the new; with `dryRun` the changes
    // are only given, and nothing is written. When a file's chain of lists breaks off, only
    // the marking in use is done (see MapRepair).
    MapRepair repairFreeMap(bool dryRun);

  private:
    friend class Volume;
    explicit VolumeChange(Volume& volume);

    const VolumeUsage& scan() const;
    void rescan();
    std::vector<ListedEntry> textEntriesOfName(const std::vector<std::uint8_t>& agatName);
    std::optional<StoreResult> replaceRefusal(const std::vector<std::uint8_t>& agatName,
                                              const std::vector<ListedEntry>& old, bool force);
    std::vector<std::string> deleteEntries(const std::vector<ListedEntry>& entries, bool force);
    RenameOutcome renameTo(const StoredFile& file, const std::vector<std::uint8_t>& newName);
    struct InPlace {
        std::vector<CatalogSlot> slots;    // the new parts' places
        std::vector<CatalogSlot> retired;  // the old entries beyond them
    };
    std::optional<InPlace> inPlacePlaces(const std::vector<ListedEntry>& old,
                                         std::uint64_t parts) const;
    std::optional<StoreResult> makeRoomWhereTheOldTextIs(const std::vector<ListedEntry>& old,
                                                         const StoreSpace& space);

    Volume& volume_;
    DiskImage& image_;
    Vtoc& vtoc_;
};

// Repairs the free map of any volume as far as is safe: a writable one through its change
// (see VolumeChange::repairFreeMap); any other is only marked (see InUseMarking), freeing
// held back for its catalog, with the names of the entries the chain no longer reaches.
MapRepair repairMap(Volume& volume, bool dryRun);

// The one change every volume takes, whatever the verdict: the sectors something on it names
// that the map calls free, the reserved tracks' among them, are marked in use. It turns no
// bit from used to free, so it cannot hand a writer a sector a file cut off from the catalog
// still names.
class InUseMarking {
  public:
    // The sectors marked, in the order freeMapRepairs gives them; with `dryRun` only given.
    std::vector<FreeMapChange> markUsedSectors(bool dryRun);

  private:
    friend class Volume;
    explicit InUseMarking(Volume& volume) : volume_(volume) {}

    Volume& volume_;
};

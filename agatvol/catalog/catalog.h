#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "catalog_layout.h"
#include "sector.h"
#include "sector_chain.h"

class DiskImage;
struct Vtoc;

// One 35-byte entry of a catalog sector held in a buffer.
class CatalogEntry {
  public:
    CatalogEntry(const SectorBuffer& sector, unsigned entryIndex)
        : bytes_(sector.data() + catalogEntryOffset(entryIndex)) {}

    std::uint8_t tsListTrack() const { return bytes_[ENTRY_TS_LIST_TRACK]; }
    SectorAddress tsList() const {
        return {bytes_[ENTRY_TS_LIST_TRACK], bytes_[ENTRY_TS_LIST_SECTOR]};
    }
    FileTypeCode fileType() const { return bytes_[ENTRY_FILE_TYPE]; }
    std::span<const std::uint8_t, FILE_NAME_LENGTH> fileName() const {
        return std::span<const std::uint8_t, FILE_NAME_LENGTH>(bytes_ + ENTRY_FILE_NAME,
                                                               FILE_NAME_LENGTH);
    }
    std::uint16_t sectorCount() const { return getU16le(bytes_, ENTRY_SECTOR_COUNT); }

    bool neverUsed() const { return tsListTrack() == ENTRY_NEVER_USED; }
    bool deleted() const { return tsListTrack() == ENTRY_DELETED; }
    // Whether the bytes could be a file's entry: a list on tracks 1-34 below sector 16 and
    // one of the seven types, locked or not. No walk reads an entry past the catalog's end
    // mark or in a catalog sector the chain does not reach, but a file may still be there,
    // cut off by a damaged link or a zeroed entry, and no writer may take its sectors.
    bool looksLive() const;

  private:
    const std::uint8_t* bytes_;
};

// Sets all 35 bytes of the entry at `entry`: the list address, the type, the name padded with
// the Agat blank to 30 bytes (a longer name is cut) and the sector count.
void setCatalogEntry(std::uint8_t* entry, SectorAddress tsList, FileTypeCode type,
                     std::span<const std::uint8_t> name, std::uint16_t sectorCount);
// Sets all 35 bytes of an entry: the list address, the type, the name padded with the
// Agat blank to 30 bytes (a longer name is cut) and the sector count.
void writeCatalogEntry(SectorBuffer& sector, unsigned entryIndex, SectorAddress tsList,
                       FileTypeCode type, std::span<const std::uint8_t> name,
                       std::uint16_t sectorCount);

// The catalog chain from the sector the Vtoc names, one sector at a time into a buffer.
// The chain ends at a next track of 0, or at a sector the walk has read before.
class CatalogWalk {
  public:
    CatalogWalk(DiskImage& image, const Vtoc& vtoc, SectorBuffer& buffer);

    // Reads the next catalog sector of the chain into the buffer; false when the chain
    // has ended.
    bool next();
    // Where the sector in the buffer was read from, as track and sector of the image part.
    SectorAddress current() const { return current_; }

  private:
    SectorChain chain_;
    SectorAddress current_{};
};

// Where a catalog entry stands: entry `index` (0-6) of the catalog sector at `sector`.
struct CatalogSlot {
    unsigned index = 0;
    SectorAddress sector{};
    friend bool operator==(const CatalogSlot&, const CatalogSlot&) = default;
};

enum class WalkStep { next, stop };

// Each entry of each catalog sector in chain order, deleted and never-used ones included,
// until the visitor returns WalkStep::stop or the chain ends. While an entry is visited the
// buffer holds its catalog sector.
template <typename Visit>
void forEachCatalogEntry(DiskImage& image, const Vtoc& vtoc, SectorBuffer& buffer, Visit visit) {
    CatalogWalk walk(image, vtoc, buffer);
    while (walk.next()) {
        for (unsigned index = 0; index < ENTRIES_PER_CATALOG_SECTOR; ++index) {
            if (visit(CatalogEntry(buffer, index), CatalogSlot{index, walk.current()}) ==
                WalkStep::stop) {
                return;
            }
        }
    }
}

// The files of the catalog, in chain order: deleted entries are passed over, and the first
// entry never used ends the catalog, whatever follows it. The visitor may take the slot of
// the entry as well.
template <typename Visit>
void forEachLiveEntry(DiskImage& image, const Vtoc& vtoc, Visit visit) {
    SectorBuffer buffer;
    forEachCatalogEntry(image, vtoc, buffer, [&](const CatalogEntry& entry, CatalogSlot slot) {
        if (entry.neverUsed()) return WalkStep::stop;
        if (entry.deleted()) return WalkStep::next;
        if constexpr (std::is_invocable_v<Visit, const CatalogEntry&, CatalogSlot>) {
            return visit(entry, slot);
        } else {
            return visit(entry);
        }
    });
}

// A live entry as a listing shows it: its name without the blanks that pad it, its type
// byte, its sector count, where its list is and where it stands in the catalog.
struct ListedEntry {
    std::vector<std::uint8_t> name;
    FileTypeCode type;
    std::uint16_t sectorCount;
    SectorAddress tsList;
    CatalogSlot slot;
};

// The entry the extractor takes for a typed name (code page 866, at most 30 characters
// used): the first live entry in catalog order whose 30 name bytes are the typed name's
// padded with blanks, byte for byte, and whose type byte is exactly `type`, so a locked text
// is not taken for a text; the catalog is read as far as that entry. Its list is the
// entry's `tsList`.
std::optional<ListedEntry> findCatalogEntry(DiskImage& image, const Vtoc& vtoc,
                                            std::string_view name, FileTypeCode type);

// The entry as a listing shows it, standing at `slot`.
ListedEntry listedEntry(const CatalogEntry& entry, CatalogSlot slot);

// A count with its word in the count's number, as every front end says sizes of entries:
// counted(1, "entry", "entries") is "1 entry"; sectorsText(3) is "3 sectors".
std::string counted(std::uint64_t count, const char* one, const char* several);
std::string sectorsText(unsigned sectors);

// Whether the entry is a text, locked or not (the lock mark is no part of the type), and
// whether it is locked.
bool isTextEntry(const ListedEntry& entry);
bool isLocked(const ListedEntry& entry);

// The entry that receives an importer's file part: the first in chain order that is never
// used or deleted, outside the volume table's own sector. The buffer is left holding its
// catalog sector (or the last sector of the chain when the catalog has no free entry).
std::optional<CatalogSlot> findFreeCatalogSlot(DiskImage& image, const Vtoc& vtoc,
                                               SectorBuffer& buffer);
// The rule of findFreeCatalogSlot for one entry, for a count of the room: whether the entry
// at `slot` can take a new one, and whether a free entry at `freeSlot` is where the room
// ends, it and all after it unusable.
bool offersRoom(const CatalogEntry& entry, CatalogSlot slot);
bool endsRoom(CatalogSlot freeSlot);

// In which order changeCatalogEntries writes the catalog sectors: as the places first name
// them, or so with the sector of the first place last (a split text's part 0, renamed or
// locked last so that a crash leaves its other parts changed, never part 0 alone).
enum class CatalogWriteOrder { asNamed, firstPlaceLast };

// Changes the entries at these places, each catalog sector read and written once, in the
// order given, a barrier between two sectors. `change` gets the entry's 35 bytes and the place's
// index in `slots`.
void changeCatalogEntries(DiskImage& image, const std::vector<CatalogSlot>& slots,
                          const std::function<void(std::uint8_t* entry, std::size_t which)>& change,
                          CatalogWriteOrder order = CatalogWriteOrder::asNamed);

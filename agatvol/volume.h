#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog.h"
#include "disk_image.h"
#include "file_lookup.h"
#include "file_part.h"
#include "free_map_repair.h"
#include "text_file.h"
#include "text_writer.h"
#include "volume_usage.h"
#include "vtoc.h"

// One volume of an image, with its table of contents read once and kept, and the
// operations on its files. Every rule of the file system lives here once (which entries
// make a text, how a name matches, what a replace deletes and when, which sectors a removal
// frees), so that no two programs can disagree about them. Transfers that fail end as
// run-time errors, as everywhere in the library.
class Volume {
  public:
    // The volume the image is set to; its table of contents is read now and the volume
    // scanned once (see VolumeUsage), and again after each change made through this object.
    explicit Volume(DiskImage image);

    DiskImage& image() { return image_; }
    Vtoc& vtoc() { return vtoc_; }
    const Vtoc& vtoc() const { return vtoc_; }

    // The live entries in catalog order; a catalog chain that leads past the end of the image
    // ends the run here, as every reader of it does.
    std::vector<ListedEntry> entries();
    // The texts, each split text as one, in catalog order.
    std::vector<StoredFile> texts();
    Lookup find(std::string_view cp866Name, const NameQuery& query);
    // The text the extractor takes for a typed name (code page 866, at most 30 characters
    // used), found its own way rather than find's: the first live entry in catalog order whose
    // 30 name bytes are the typed name's padded with blanks, byte for byte, and whose type
    // byte is exactly a text's, so a locked text is not taken; the catalog is read again as far
    // as that entry. The entry alone, with no part joined to it.
    std::optional<StoredFile> typedText(std::string_view cp866Typed);
    // Who uses which sector, from the one scan of the volume.
    const VolumeUsage& usage() const { return scan_; }
    // Whether the catalog chain could be walked to its end: not when it loops, leaves the
    // volume, leads past the image or through the volume table. Such a volume is read as far
    // as it goes, but a tool changes nothing on it, since a change there could land on
    // sectors that only the part of the catalog no one can reach still names.
    bool catalogIntact() const;
    // The sectors a writer may hand out: free in the map and named by nothing.
    unsigned allocatableSectors() const { return vtoc_.countAllocatable(scan_.used()); }

    using Piece = std::function<void(std::span<const std::uint8_t>)>;
    // A text's Agat codes in order, each data sector up to its first 0x00, the parts of a
    // split text one after the other; `progress`, when given, hears of each data sector
    // before it is read (see SectorProgress).
    void readText(const StoredFile& file, const Piece& piece, const SectorProgress& progress = {});
    // The stored bytes of any file: its data sectors whole, in list order.
    void readRaw(const StoredFile& file, const Piece& piece);
    // The bytes readText gives of a text, or the data sectors' bytes of any other entry.
    std::uint64_t storedLength(const ListedEntry& entry);

    // Stores the text as the importer does: parts NAME0, NAME1, ..., the map written last,
    // each sector taken free in the map and named by nothing. No name is looked at.
    ImportResult writeParts(PcTextSource& text, std::vector<std::uint8_t> agatName,
                            std::function<void(std::uint64_t consumed)> sectorFilled = {});

    struct StoreRules {
        bool replace = false;  // a text of the name is replaced, not refused
        bool force = false;    //   even a locked one
    };
    struct StoreResult {
        enum class Outcome { stored, exists, locked, severalTexts, noRoom, noCatalogRoom } outcome;
        std::uint64_t needed = 0;  // noRoom: the sectors the text needs; noCatalogRoom: entries
        std::uint64_t free = 0;    //   and those the volume has
    };
    // Stores a text of code page 866 bytes under `agatName`, whole or not at all: the
    // sectors and the catalog entries of every part are found before the first write, and a
    // refused store leaves the volume as it was. A text of that name (an entry of the name,
    // or parts of it) is refused unless `replace`, which stores the new text, then deletes the
    // old as remove does; when the two do not fit together, the old goes first.
    StoreResult storeText(const std::vector<std::uint8_t>& agatName,
                          std::span<const std::uint8_t> cp866Text, StoreRules rules,
                          std::function<void(std::uint64_t consumed)> sectorFilled = {});

    // The one way entries leave the catalog, as the Agat's DOS deletes them: the entries of
    // these files, unless one is locked and `force` is not given; then the names of the
    // locked ones are given back and nothing is deleted.
    std::vector<std::string> remove(const std::vector<StoredFile>& files, bool force);

    enum class RenameOutcome { renamed, locked, nameTaken };
    // A file's entries renamed: a split text's parts keep their digits.
    RenameOutcome rename(const StoredFile& file, const std::vector<std::uint8_t>& newName);

    void setLocked(const std::vector<StoredFile>& files, bool locked);

    // Makes the free map agree with what the volume names (see freeMapRepairs) and gives the
    // changes; no entry and no data is touched. The map is written in one sector, the volume
    // table, so that a crash leaves either the old map or the new; with `dryRun` the changes
    // are only given, and nothing is written. Nothing either when the catalog is not intact:
    // a sector only the part of it no one can reach names would be freed.
    std::optional<std::vector<FreeMapChange>> repairFreeMap(bool dryRun);

    void close() { image_.close(); }

  private:
    std::vector<ListedEntry> textNamed(const std::vector<std::uint8_t>& agatName);
    std::optional<StoreResult> replaceRefusal(const std::vector<std::uint8_t>& agatName,
                                              const std::vector<ListedEntry>& old, bool force);
    std::vector<std::string> deleteEntries(const std::vector<ListedEntry>& entries, bool force);
    struct InPlace {
        std::vector<CatalogSlot> slots;    // the new parts' places
        std::vector<CatalogSlot> retired;  // the old entries beyond them
    };
    std::optional<InPlace> inPlacePlaces(const std::vector<ListedEntry>& old,
                                         std::uint64_t parts) const;
    std::optional<StoreResult> makeRoomWhereTheOldTextIs(const std::vector<ListedEntry>& old,
                                                         const StoreSpace& space);
    void rescan() { scan_ = VolumeUsage::of(image_, vtoc_); }

    DiskImage image_;
    Vtoc vtoc_;
    VolumeUsage scan_;
};

// How many volumes an image of this many records holds: a file longer than one volume
// holds two, one behind the other.
unsigned volumesIn(std::uint64_t records);

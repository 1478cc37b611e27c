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
#include "text_writer.h"
#include "ts_list.h"
#include "volume_usage.h"
#include "vtoc.h"

struct FreeMapChange;
class InUseMarking;
class VolumeChange;

// One volume of an image, with its table of contents read once and kept, the scan made at
// open, and the reading of its files; changes go through the VolumeChange it hands out
// when the scan's verdict allows. Transfers that fail end as run-time errors, as everywhere
// in the library.
class Volume {
  public:
    // The volume the image is set to; its table of contents is read now and the volume
    // scanned once (see VolumeUsage), and again after each change made through this object.
    explicit Volume(DiskImage image);

    DiskImage& image() { return image_; }
    Vtoc& vtoc() { return vtoc_; }
    const Vtoc& vtoc() const { return vtoc_; }

    // The live entries in catalog order, as far as the catalog chain goes: entries before a
    // link past the end of the image are all there, and catalogBreak names the link.
    const std::vector<ListedEntry>& entries() const { return scan_.entries(); }
    // The fault a reader of the catalog meets where its chain leads past the end of the
    // image, for a reader to name once; nothing when the chain ends within it.
    std::optional<RunError> catalogBreak() const;
    // The texts, each split text as one, in catalog order.
    std::vector<StoredFile> texts();
    Lookup find(std::string_view cp866Name, const NameQuery& query);
    // The text the extractor takes for a typed name, found its own way rather than find's
    // (see the catalog's findCatalogEntry): the entry alone, with no part joined to it.
    std::optional<StoredFile> findCatalogEntry(std::string_view cp866Typed);
    // Who uses which sector, from the one scan of the volume.
    const VolumeUsage& usage() const { return scan_; }
    // Whether the verdict lets a writer change the volume (see Verdict).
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

    // What the scan says of the volume: whether a writer may change it, and if not why.
    const Verdict& verdict() const { return scan_.verdict(); }
    // The one way to change the volume, handed out only when the verdict says it is
    // writable; nothing otherwise.
    std::optional<VolumeChange> change();
    // The change of the map that any volume takes (see InUseMarking).
    InUseMarking inUseMarking();

    void close() { image_.close(); }

  private:
    friend class InUseMarking;
    friend class VolumeChange;

    // The changes written to the map in one write of the volume table, unless `dryRun`.
    void changeMap(const std::vector<FreeMapChange>& changes, bool dryRun);

    void rescan() { scan_ = VolumeUsage::of(image_, vtoc_); }

    DiskImage image_;
    Vtoc vtoc_;
    VolumeUsage scan_;
};

// How many volumes an image of this many records holds: a file longer than one volume
// holds two, one behind the other.
unsigned volumesIn(std::uint64_t records);

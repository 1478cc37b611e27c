#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class DiskImage;
class UsedSectors;
struct CatalogSlot;
struct Vtoc;

// The PC text (code page 866) to store, its bytes in order, taken piece by piece.
class PcTextSource {
  public:
    virtual ~PcTextSource() = default;
    virtual bool atEnd() const = 0;
    virtual std::uint64_t consumed() const = 0;
    // The bytes not yet used, at least one unless at the end.
    virtual std::span<const std::uint8_t> available() = 0;
    // The first `count` of the available bytes are used.
    virtual void consume(std::size_t count) = 0;
};

// A text already in memory.
class PcTextInMemory final : public PcTextSource {
  public:
    explicit PcTextInMemory(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool atEnd() const override { return used_ == bytes_.size(); }
    std::uint64_t consumed() const override { return used_; }
    std::span<const std::uint8_t> available() override { return bytes_.subspan(used_); }
    void consume(std::size_t count) override { used_ += count; }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t used_ = 0;
};

// What storing a text works on.
struct ImportJob {
    DiskImage& image;
    Vtoc& vtoc;
    const UsedSectors& used;  // sectors never handed out, whatever the map says
    PcTextSource& text;
    std::vector<std::uint8_t> agatName;  // catalog name codes, at most 29
    // Told after each full data sector how many PC bytes are used so far.
    std::function<void(std::uint64_t consumed)> sectorFilled;
};

// The catalog can run out of free entries before the text is stored; the parts it has room
// for are stored, with their sectors marked in use.
enum class ImportOutcome { imported, noFreeFilePart };

struct ImportResult {
    ImportOutcome outcome;
    unsigned parts;  // file parts written
};

// What storing a PC text takes exactly: one data sector for every 256 Agat codes it becomes
// and one more (the one that holds the end, all zero when the codes fill the last one), a
// list sector and a catalog entry for every part of at most 80 data sectors.
struct StoreSpace {
    std::uint64_t sectors;
    std::uint64_t parts;
};
StoreSpace spaceToStore(std::span<const std::uint8_t> pcText);

// Stores the text as file parts of at most 80 data sectors, each with its catalog entry and
// track/sector list, in the entries `slots` (the free ones, in the order the importer fills
// them), as many parts as they have room for. In the order a crash cannot turn into a wrong
// text: every part is filled first, then the data sectors and the lists go out, then the map
// that marks them used, then the entries of parts 1 and up (highest digit first), then the
// entry of part 0 with those in its catalog sector, in one write, each step after a barrier,
// so that a text exists only once its part 0 names it, and nothing names a sector that is not
// its own. A text whose entries share one catalog sector takes two barriers, and the close
// one more.
ImportResult importText(const ImportJob& job, const std::vector<CatalogSlot>& slots);

// The same for a text that is stored whole or not at all: `slots` are as many as the parts
// (counted before). Gives the parts stored.
unsigned storeTextDurably(const ImportJob& job, const std::vector<CatalogSlot>& slots);

// The same for a replacement whose old entries and new ones share one catalog sector:
// `slots` are the old text's places, part by part, then free ones of that sector, and
// `retired` the old entries beyond the new parts. Every entry is written at once, the new
// text taking the old one's place and the retired ones marked deleted, in one sector write
// after the data and the map, so that a crash leaves the old text or the new, never both
// nor neither.
unsigned replaceTextInPlace(const ImportJob& job, const std::vector<CatalogSlot>& slots,
                            const std::vector<CatalogSlot>& retired);

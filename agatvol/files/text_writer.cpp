#include "text_writer.h"

#include <array>
#include <string>
#include <vector>

#include "agat_text.h"
#include "catalog.h"
#include "disk_image.h"
#include "file_part.h"
#include "run_error.h"
#include "ts_list.h"
#include "vtoc.h"

namespace {

// One file part as it will stand on the volume: its list and its data sectors, filled.
struct FilledPart {
    SectorAddress listAddress;
    SectorBuffer list{};
    std::vector<SectorAddress> dataAddresses;
    std::vector<SectorBuffer> dataSectors;
    bool ended = false;  // the input ended with this part
};

// How the entries go out once the data, the lists and the map are on the medium.
enum class EntryOrder {
    partZeroLast,  // the later parts' sectors first, highest digit first, part 0's last
    allAtOnce,     // every entry and every retired one in one catalog sector write
};

// Whether a text the catalog has too few places for is stored as far as the places go, as
// the importer always has, or not at all.
enum class PartsStored { whole, asManyAsFit };

class ImportWriter {
  public:
    explicit ImportWriter(const ImportJob& job) : job_(job), input_(job.text) {}

    // Every part filled before the first write, as many as `slots` has places for, then: the
    // data and the lists, a barrier, the map that marks them used, a barrier, and the entries
    // in `order`. True when the whole text was stored.
    bool run(const std::vector<CatalogSlot>& slots, const std::vector<CatalogSlot>& retired,
             EntryOrder order, PartsStored stored) {
        std::vector<FilledPart> parts;
        while (parts.size() < slots.size() && (parts.empty() || !parts.back().ended)) {
            parts.push_back(fillPart());
        }
        const bool whole = !parts.empty() && parts.back().ended;
        if (!whole && stored == PartsStored::whole) {
            throw RunError{run_error_code::WRITE_FAILED, "findFreeCatalogSlot"};
        }
        parts_ = unsigned(parts.size());
        if (parts.empty()) return false;
        writeDataAndLists(parts);
        job_.image.barrier();
        writeVtoc(job_.image, job_.vtoc);
        job_.image.barrier();
        if (order == EntryOrder::allAtOnce) {
            switchEntries(parts, slots, retired);
        } else {
            writeEntriesPartZeroLast(parts, slots);
        }
        return whole;
    }

    unsigned parts() const { return parts_; }

  private:
    // The next part's list and data sectors taken from the map and filled, the list first.
    FilledPart fillPart() {
        FilledPart part;
        part.listAddress = allocate();
        while (!part.ended && part.dataAddresses.size() < DATA_SECTORS_PER_PART) {
            const SectorAddress dataAddress = allocate();
            setTsListPair(part.list, unsigned(part.dataAddresses.size()), dataAddress);
            part.dataAddresses.push_back(dataAddress);
            part.ended = fillDataSector(part.dataSectors.emplace_back());
        }
        return part;
    }

    // Every part's data sectors and lists in one batch, so that those next to each other in
    // the image go out in one transfer: they are free sectors, so nothing old is at stake.
    void writeDataAndLists(const std::vector<FilledPart>& parts) {
        std::vector<SectorAddress> addresses;
        std::vector<SectorBuffer> sectors;
        for (const FilledPart& part : parts) {
            addresses.insert(addresses.end(), part.dataAddresses.begin(), part.dataAddresses.end());
            sectors.insert(sectors.end(), part.dataSectors.begin(), part.dataSectors.end());
            addresses.push_back(part.listAddress);
            sectors.push_back(part.list);
        }
        job_.image.writeSectors(addresses, sectors);
    }

    // The entries of the later parts in other catalog sectors than part 0's, the highest
    // first, then a barrier, then part 0's sector with the parts that share it, at once.
    void writeEntriesPartZeroLast(const std::vector<FilledPart>& parts,
                                  const std::vector<CatalogSlot>& slots) {
        std::vector<std::size_t> before, withPartZero = {0};
        for (std::size_t k = parts.size(); k-- > 1;) {
            (slots[k].sector == slots[0].sector ? withPartZero : before).push_back(k);
        }
        if (!before.empty()) {
            writeEntries(parts, slots, before);
            job_.image.barrier();
        }
        writeEntries(parts, slots, withPartZero);
    }

    // Every part's entry and the retired entries' deleted marks in one catalog sector write,
    // which the caller has seen that they share: the old text becomes the new at once.
    void switchEntries(const std::vector<FilledPart>& parts, const std::vector<CatalogSlot>& slots,
                       const std::vector<CatalogSlot>& retired) {
        std::vector<CatalogSlot> places(slots.begin(),
                                        slots.begin() + std::ptrdiff_t(parts.size()));
        places.insert(places.end(), retired.begin(), retired.end());
        changeCatalogEntries(job_.image, places, [&](std::uint8_t* entry, std::size_t k) {
            if (k >= parts.size()) {
                entry[ENTRY_TS_LIST_TRACK] = ENTRY_DELETED;
                return;
            }
            setPartEntry(entry, parts, k);
        });
    }

    // The entries of the parts `which`, in that order, each catalog sector written once.
    void writeEntries(const std::vector<FilledPart>& parts, const std::vector<CatalogSlot>& slots,
                      const std::vector<std::size_t>& which) {
        std::vector<CatalogSlot> places;
        for (std::size_t k : which) places.push_back(slots[k]);
        changeCatalogEntries(job_.image, places, [&](std::uint8_t* entry, std::size_t at) {
            setPartEntry(entry, parts, which[at]);
        });
    }

    void setPartEntry(std::uint8_t* entry, const std::vector<FilledPart>& parts, std::size_t k) {
        setCatalogEntry(entry, parts[k].listAddress, FILE_TYPE_TEXT,
                        filePartName(job_.agatName, unsigned(k)),
                        std::uint16_t(parts[k].dataAddresses.size()));
    }

    // Fills a data sector with stored bytes; true when the input ended before it was full.
    // A full sector is reported with the input used so far, for a progress display.
    bool fillDataSector(SectorBuffer& data) {
        data.fill(0);
        std::size_t stored = 0;
        while (stored < SECTOR_SIZE) {
            if (input_.atEnd()) return true;
            const auto encoded =
                encoder_.encode(input_.available(), std::span(data).subspan(stored));
            input_.consume(encoded.taken);
            stored += encoded.stored;
        }
        if (job_.sectorFilled) job_.sectorFilled(input_.consumed());
        return false;
    }

    // The space check makes this never fail; should it all the same, the run stops before
    // anything is written.
    SectorAddress allocate() {
        SectorAddress address;
        if (!job_.vtoc.allocateSector(cursor_, address, job_.used)) {
            throw RunError{run_error_code::WRITE_FAILED, "allocateSector"};
        }
        return address;
    }

    const ImportJob& job_;
    PcTextSource& input_;
    AllocationCursor cursor_;
    unsigned parts_ = 0;
    AgatTextEncoder encoder_;
};

}  // namespace

StoreSpace spaceToStore(std::span<const std::uint8_t> pcText) {
    AgatTextEncoder encoder;
    std::array<std::uint8_t, SECTOR_SIZE> scratch;
    std::uint64_t codes = 0;
    while (!pcText.empty()) {
        const auto encoded = encoder.encode(pcText, scratch);
        pcText = pcText.subspan(encoded.taken);
        codes += encoded.stored;
    }
    const std::uint64_t dataSectors = codes / SECTOR_SIZE + 1;
    const std::uint64_t parts = (dataSectors + DATA_SECTORS_PER_PART - 1) / DATA_SECTORS_PER_PART;
    return {dataSectors + parts, parts};
}

ImportResult importText(const ImportJob& job, const std::vector<CatalogSlot>& slots) {
    ImportWriter writer(job);
    const bool whole = writer.run(slots, {}, EntryOrder::partZeroLast, PartsStored::asManyAsFit);
    return {whole ? ImportOutcome::imported : ImportOutcome::noFreeFilePart, writer.parts()};
}

unsigned storeTextDurably(const ImportJob& job, const std::vector<CatalogSlot>& slots) {
    ImportWriter writer(job);
    writer.run(slots, {}, EntryOrder::partZeroLast, PartsStored::whole);
    return writer.parts();
}

unsigned replaceTextInPlace(const ImportJob& job, const std::vector<CatalogSlot>& slots,
                            const std::vector<CatalogSlot>& retired) {
    ImportWriter writer(job);
    writer.run(slots, retired, EntryOrder::allAtOnce, PartsStored::whole);
    return writer.parts();
}

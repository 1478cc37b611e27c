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

class ImportWriter {
  public:
    explicit ImportWriter(const ImportJob& job) : job_(job), input_(job.text) {}

    ImportResult run() {
        bool ended = false;
        while (!ended) {
            const auto slot = findFreeCatalogSlot(job_.image, job_.vtoc, catalog_);
            if (!slot) {
                keepCompletedPartsConsistent();
                return {ImportOutcome::noFreeFilePart, parts_};
            }
            ended = writePart(*slot);
        }
        writeVtoc(job_.image, job_.vtoc);
        return {ImportOutcome::imported, parts_};
    }

    // Every part filled before the first write, then: the data and the lists, the map that
    // marks them used, the entries of parts 1 and up, highest digit first, and the entry of
    // part 0 last, with those that share its catalog sector, a barrier after each step.
    void runDurably(const std::vector<CatalogSlot>& slots, const std::vector<CatalogSlot>& retired,
                    bool atOnce) {
        durable_ = true;
        std::vector<FilledPart> parts;
        do {
            parts.push_back(fillPart());
        } while (!parts.back().ended);
        if (parts.size() > slots.size()) {
            throw RunError{run_error_code::WRITE_FAILED, "findFreeCatalogSlot"};
        }
        writeDataAndLists(parts);
        job_.image.barrier();
        writeVtoc(job_.image, job_.vtoc);
        job_.image.barrier();
        if (atOnce) {
            switchEntries(parts, slots, retired);
        } else {
            writeEntriesPartZeroLast(parts, slots);
        }
        parts_ = unsigned(parts.size());
    }

    unsigned parts() const { return parts_; }

  private:
    // One file part: its data sectors, then its catalog sector and its list. The data
    // sectors are gathered and written together, so that those next to each other in the
    // image go out in one transfer; they are free sectors, so nothing old is at stake while
    // they wait. True when the input has ended with this part.
    bool writePart(const CatalogSlot& slot) {
        FilledPart part = fillPart();
        job_.image.writeSectors(part.dataAddresses, part.dataSectors);
        writeCatalogEntry(catalog_, slot.index, part.listAddress, FILE_TYPE_TEXT,
                          filePartName(job_.agatName, parts_),
                          std::uint16_t(part.dataAddresses.size()));
        job_.image.writeSector(slot.sector, catalog_);
        job_.image.writeSector(part.listAddress, part.list);
        ++parts_;
        return part.ended;
    }

    // The next part's list and data sectors taken from the map and filled, the list first.
    FilledPart fillPart() {
        FilledPart part;
        part.listAddress = allocate();
        dataAddresses_.clear();
        dataSectors_.clear();
        while (!part.ended && dataAddresses_.size() < DATA_SECTORS_PER_PART) {
            const SectorAddress dataAddress = allocate();
            setTsListPair(part.list, unsigned(dataAddresses_.size()), dataAddress);
            dataAddresses_.push_back(dataAddress);
            part.ended = fillDataSector(dataSectors_.emplace_back());
        }
        part.dataAddresses = std::move(dataAddresses_);
        part.dataSectors = std::move(dataSectors_);
        return part;
    }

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
            setCatalogEntry(entry, parts[k].listAddress, FILE_TYPE_TEXT,
                            filePartName(job_.agatName, unsigned(k)),
                            std::uint16_t(parts[k].dataAddresses.size()));
        });
    }

    // The entries of the parts `which`, in that order, each catalog sector written once.
    void writeEntries(const std::vector<FilledPart>& parts, const std::vector<CatalogSlot>& slots,
                      const std::vector<std::size_t>& which) {
        std::vector<CatalogSlot> places;
        for (std::size_t k : which) places.push_back(slots[k]);
        changeCatalogEntries(job_.image, places, [&](std::uint8_t* entry, std::size_t at) {
            const std::size_t k = which[at];
            setCatalogEntry(entry, parts[k].listAddress, FILE_TYPE_TEXT,
                            filePartName(job_.agatName, unsigned(k)),
                            std::uint16_t(parts[k].dataAddresses.size()));
        });
    }

    void writeData() { job_.image.writeSectors(dataAddresses_, dataSectors_); }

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
    // anything is written to an address the free map did not hand out.
    SectorAddress allocate() {
        SectorAddress address;
        if (!job_.vtoc.allocateSector(cursor_, address, job_.used)) {
            if (!durable_) {
                writeData();  // as far as it was filled: free sectors, as the map said
                keepCompletedPartsConsistent();
            }
            throw RunError{run_error_code::WRITE_FAILED, "allocateSector"};
        }
        return address;
    }

    // Parts already written must keep their sectors marked in use on the volume.
    void keepCompletedPartsConsistent() {
        if (parts_ > 0) writeVtoc(job_.image, job_.vtoc);
    }

    const ImportJob& job_;
    PcTextSource& input_;
    AllocationCursor cursor_;
    SectorBuffer catalog_{};
    std::vector<SectorAddress> dataAddresses_;
    std::vector<SectorBuffer> dataSectors_;
    unsigned parts_ = 0;
    bool durable_ = false;  // nothing is written before every part is filled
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

ImportResult importText(const ImportJob& job) {
    return ImportWriter(job).run();
}

unsigned storeTextDurably(const ImportJob& job, const std::vector<CatalogSlot>& slots) {
    ImportWriter writer(job);
    writer.runDurably(slots, {}, false);
    return writer.parts();
}

unsigned replaceTextInPlace(const ImportJob& job, const std::vector<CatalogSlot>& slots,
                            const std::vector<CatalogSlot>& retired) {
    ImportWriter writer(job);
    writer.runDurably(slots, retired, true);
    return writer.parts();
}

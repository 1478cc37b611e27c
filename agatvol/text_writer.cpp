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

  private:
    // One file part: its data sectors, then its catalog sector and its list. The data
    // sectors are gathered and written together, so that those next to each other in the
    // image go out in one transfer; they are free sectors, so nothing old is at stake while
    // they wait. True when the input has ended with this part.
    bool writePart(const CatalogSlot& slot) {
        const SectorAddress listAddress = allocate();
        list_.fill(0);
        dataAddresses_.clear();
        dataSectors_.clear();
        bool ended = false;
        while (!ended && dataAddresses_.size() < DATA_SECTORS_PER_PART) {
            const SectorAddress dataAddress = allocate();
            setTsListPair(list_, unsigned(dataAddresses_.size()), dataAddress);
            dataAddresses_.push_back(dataAddress);
            ended = fillDataSector(dataSectors_.emplace_back());
        }
        writeData();
        writeCatalogEntry(catalog_, slot.index, listAddress, FILE_TYPE_TEXT,
                          filePartName(job_.agatName, parts_),
                          std::uint16_t(dataAddresses_.size()));
        job_.image.writeSector(slot.sector, catalog_);
        job_.image.writeSector(listAddress, list_);
        ++parts_;
        return ended;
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
            writeData();  // as far as it was filled: free sectors, as the map said
            keepCompletedPartsConsistent();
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
    SectorBuffer list_{};
    std::vector<SectorAddress> dataAddresses_;
    std::vector<SectorBuffer> dataSectors_;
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

ImportResult importText(const ImportJob& job) {
    return ImportWriter(job).run();
}

#include "import_writer.h"

#include <string>
#include <vector>

#include "catalog.h"
#include "charset.h"
#include "console.h"
#include "disk_image.h"
#include "input_bytes.h"
#include "progress.h"
#include "run_error.h"
#include "ts_list.h"
#include "vtoc.h"

namespace {

constexpr unsigned DATA_SECTORS_PER_PART = 80;
constexpr std::uint8_t FIRST_PART_DIGIT = 0xB0;  // the Agat code of "0"
constexpr std::uint8_t AGAT_LINE_END = 0x8D;
constexpr std::uint8_t CR = 0x0D;
constexpr std::uint8_t LF = 0x0A;

class ImportWriter {
  public:
    ImportWriter(Console& console, const ImportJob& job)
        : console_(console), job_(job), input_(job.input, job.inputLength) {}

    int run() {
        bool ended = false;
        while (!ended) {
            const CatalogSlot slot = findFreeCatalogSlot(job_.image, job_.vtoc, catalog_);
            if (slot.sector.track == 0) return noFreeFilePart();
            ended = writePart(slot);
        }
        writeVtoc(job_.image, job_.vtoc);
        job_.image.close();
        console_.writeLine("\r Complete 100%");
        console_.write(" File ");
        console_.writeHostText(job_.inputPath);
        console_.writeLine(" Split to " + std::to_string(parts_) + " parts");
        return 0;
    }

  private:
    // One file part: its data sectors as they fill, then its catalog sector and its list.
    // True when the input has ended with this part.
    bool writePart(const CatalogSlot& slot) {
        const SectorAddress listAddress = allocate();
        list_.fill(0);
        unsigned sectors = 0;
        bool ended = false;
        while (!ended && sectors < DATA_SECTORS_PER_PART) {
            const SectorAddress dataAddress = allocate();
            setTsListPair(list_, sectors++, dataAddress);
            ended = fillDataSector();
            job_.image.writeSector(dataAddress, data_);
        }
        writeCatalogEntry(catalog_, slot.entry - 1, listAddress, FILE_TYPE_TEXT, partName(),
                          std::uint16_t(sectors));
        job_.image.writeSector(slot.sector, catalog_);
        job_.image.writeSector(listAddress, list_);
        ++parts_;
        return ended;
    }

    // Fills the data buffer with stored bytes; true when the input ended before it was full.
    // A full sector shows the progress of the input read so far.
    bool fillDataSector() {
        data_.fill(0);
        std::size_t stored = 0;
        while (stored < SECTOR_SIZE) {
            if (input_.atEnd()) return true;
            const std::uint8_t byte = input_.next();
            // A PC line end is CR LF, a lone CR or a lone LF; the Agat ends a line with
            // one 0x8D, so an LF right after a CR adds nothing.
            const bool lfOfCrLf = byte == LF && previousWasCr_;
            previousWasCr_ = byte == CR;
            if (lfOfCrLf) continue;
            data_[stored++] = byte == CR || byte == LF ? AGAT_LINE_END : pcToAgatChar(byte);
        }
        writeProgress(console_, roundedPercent(input_.consumed(), job_.inputLength));
        return false;
    }

    std::vector<std::uint8_t> partName() const {
        std::vector<std::uint8_t> name(job_.agatName.begin(), job_.agatName.end());
        name.push_back(std::uint8_t(FIRST_PART_DIGIT + parts_));
        return name;
    }

    // The space check makes this never fail; should it all the same, the run stops before
    // anything is written to an address the free map did not hand out.
    SectorAddress allocate() {
        SectorAddress address;
        if (!job_.vtoc.allocateSector(cursor_, address)) {
            keepCompletedPartsConsistent();
            throw RunError{run_error_code::WRITE_FAILED, "allocateSector"};
        }
        return address;
    }

    int noFreeFilePart() {
        keepCompletedPartsConsistent();
        console_.writeLine("\a No Free File Part");
        return 0;
    }

    // Parts already written must keep their sectors marked in use on the volume.
    void keepCompletedPartsConsistent() {
        if (parts_ > 0) writeVtoc(job_.image, job_.vtoc);
    }

    Console& console_;
    const ImportJob& job_;
    InputBytes input_;
    AllocationCursor cursor_;
    SectorBuffer catalog_{};
    SectorBuffer list_{};
    SectorBuffer data_{};
    unsigned parts_ = 0;
    bool previousWasCr_ = false;
};

}  // namespace

int importText(Console& console, const ImportJob& job) {
    return ImportWriter(console, job).run();
}

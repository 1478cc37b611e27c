#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sector.h"

// Writes bytes to a file, replacing it; throws std::runtime_error when it cannot.
void writeBytesToFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Agat codes of plain ASCII text (capitals, digits, punctuation): bit 7 set.
std::vector<std::uint8_t> agatCodes(std::string_view ascii);

// Builds Agat volume images in memory for tests and demos. It starts from a blank volume
// as the importer formats one: track 17 holds the table of contents and the catalog chain
// (17,15) -> (17,14) -> ... -> (17,1); tracks 1-16 and 18-34 are free. Files are placed
// track by track from track 1 upward, sector 15 down, with this builder's own simple
// allocation.
class VolumeBuilder {
  public:
    VolumeBuilder();

    VolumeBuilder& title(const std::vector<std::uint8_t>& agatTitle);
    // A catalog entry in the next catalog slot, pointing wherever the test says.
    VolumeBuilder& entry(const std::vector<std::uint8_t>& name, std::uint8_t type,
                         SectorAddress tsList, std::uint16_t sectorCount);
    VolumeBuilder& deletedEntry(const std::vector<std::uint8_t>& name);
    // A text file: the Agat text in data sectors ended by 0x00, its lists chained 122 pairs
    // a list, its entry in the next catalog slot with the number of data sectors.
    VolumeBuilder& textFile(const std::vector<std::uint8_t>& name,
                            const std::vector<std::uint8_t>& agatText, std::uint8_t type = 0x00);
    // A file of any type: its bytes in as many data sectors as they fill (at least one, the
    // last one's rest zero), its lists chained 122 pairs a list, its entry in the next
    // catalog slot with the number of data sectors.
    VolumeBuilder& file(const std::vector<std::uint8_t>& name, std::uint8_t type,
                        const std::vector<std::uint8_t>& bytes);

    SectorBuffer& sector(SectorAddress address);
    SectorAddress allocate();
    std::vector<std::uint8_t> build() const;

  private:
    std::uint8_t* nextSlot();

    std::vector<SectorBuffer> sectors_;
    unsigned slotsUsed_ = 0;
};

/*
 * Turns a volume's title and live entries into screen rows handed one by one to a callback. A
 * single row maker serves the whole screen, so the attribute left by a colour or inverse code in
 * the title or a name carries into the rows after it. Each row is given when its line end or line
 * feed is met, and the row under construction is then replaced. The forms returning a vector
 * collect what the callback receives, and a separate step lays a row's written codes out into
 * columns.
 */
#include "catalog_rows.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "agat_colours.h"
#include "catalog.h"
#include "charset.h"
#include "cp866.h"
#include "volume.h"
#include "vtoc.h"

namespace {

constexpr unsigned ENTRIES_PER_PAUSE = 20;
constexpr unsigned LARGEST_SHOWN_SIZE = 999;
constexpr std::uint8_t LINE_FEED = 0x0A;
constexpr std::uint8_t CARRIAGE_RETURN = 0x0D;
constexpr std::uint8_t BELL = 0x07;

bool isInverse(std::uint8_t attribute) {
    return (attribute & 0x70) != 0;
}

std::string typeColumn(FileTypeCode type) {
    return std::string("    ") + fileTypeLetter(type) + "  ";
}

std::string sizeColumn(std::uint16_t sectorCount) {
    const std::string digits = std::to_string(std::min<unsigned>(sectorCount, LARGEST_SHOWN_SIZE));
    // The cap at 999 keeps the digits to three at most, so the subtraction cannot wrap: 7 gives
    // "007" and 1200 gives "999".
    return std::string(3 - digits.size(), '0') + digits;
}

// Makes the rows one character at a time, as a console is written: the attribute goes on
// from row to row, a line feed ends the row and begins the next in the same column.
class RowMaker {
  public:
    explicit RowMaker(const std::function<void(const CatalogRow&)>& give) : give_(give) {}

    // Call this before anything of the entry is written and after the previous row has ended,
    // since ending a row clears both fields.
    void startEntry(unsigned entry) {
        row_.entry = entry;
        // Entries count from 0, so the pause falls before entries 19, 39 and so on.
        row_.pauseBefore = (entry + 1) % ENTRIES_PER_PAUSE == 0;
    }

    void text(std::string_view cp866Text) {
        for (char c : cp866Text) put(std::uint8_t(c));
    }

    // Codes of a title or a name, each shown as its code page 866 character in the
    // attribute it leaves.
    void agatText(std::span<const std::uint8_t> codes) {
        for (std::uint8_t code : codes) {
            // The attribute changes before the character is stored, so a colour code's own cell
            // already has the new colour.
            attribute_ = attributeAfterCode(attribute_, code);
            const std::uint8_t shown = agatToPcChar(code);
            if (shown == LINE_FEED) {
                lineFeed();
            } else {
                put(shown);
            }
        }
    }

    void endLine() {
        row_.end = CatalogRow::End::lineEnd;
        give();
        row_ = CatalogRow{};
        column_ = 0;
    }

    void line(std::string_view cp866Text) {
        text(cp866Text);
        endLine();
    }

  private:
    void put(std::uint8_t code) {
        row_.written.push_back({code, attribute_});
        if (code == CARRIAGE_RETURN) {
            column_ = 0;
        } else if (code != BELL) {
            ++column_;
        }
    }

    // An entry's name starts at column 13, so a line feed after two characters starts the next row
    // at column 15. The entry number is carried over but the pause is not, so an entry waits once
    // however many rows it takes.
    void lineFeed() {
        row_.end = CatalogRow::End::lineFeed;
        give();
        const std::optional<unsigned> entry = row_.entry;
        row_ = CatalogRow{};
        row_.entry = entry;
        row_.continued = true;
        row_.startColumn = column_;
    }

    void give() {
        row_.endAttribute = attribute_;
        // The receiver gets a reference to a row that is reset afterwards, so it must copy
        // whatever it keeps.
        give_(row_);
    }

    // Held by reference: the callback must outlive the row maker.
    const std::function<void(const CatalogRow&)>& give_;
    CatalogRow row_;
    unsigned column_ = 0;
    std::uint8_t attribute_ = CATALOG_ATTRIBUTE;
};

}  // namespace

std::uint8_t attributeAfterCode(std::uint8_t attribute, std::uint8_t code) {
    if (code == AGAT_NORMAL) {
        // Background 2 comes back as foreground 10: 0x20 becomes 0x0A.
        return isInverse(attribute) ? std::uint8_t(((attribute >> 4) & 0x07) + 8) : attribute;
    }
    if (code == AGAT_INVERSE) {
        // Masking drops the bright bit, which has no place in a three-bit background: 0x0A becomes
        // 0x20.
        return isInverse(attribute) ? attribute : std::uint8_t((attribute & 0x07) << 4);
    }
    const auto colour =
        std::find(AGAT_COLOURS_BY_PC_COLOUR.begin(), AGAT_COLOURS_BY_PC_COLOUR.end(), code);
    if (colour == AGAT_COLOURS_BY_PC_COLOUR.end()) return attribute;
    // PC colour p: its bright form p + 8 as the foreground in normal state, p itself as the
    // background in inverse state.
    const auto pcColour = std::uint8_t(colour - AGAT_COLOURS_BY_PC_COLOUR.begin() + 1);
    // The second colour in the table has p = 2, giving 0x0A in normal state and 0x20 in inverse.
    // Since p starts at 1, a colour code cannot produce background 0, which would read as normal
    // state.
    return isInverse(attribute) ? std::uint8_t(pcColour << 4) : std::uint8_t(pcColour + 8);
}

void forEachCatalogRow(DiskImage& image, const Vtoc& vtoc,
                       const std::function<void(const CatalogRow&)>& row) {
    RowMaker rows(row);
    rows.line(cp866FromUtf8("   К А Т А Л О Г"));
    rows.endLine();
    rows.agatText(vtoc.title());
    rows.endLine();
    unsigned shown = 0;
    forEachLiveEntry(image, vtoc, [&](const CatalogEntry& entry) {
        rows.startEntry(shown++);
        rows.text(typeColumn(entry.fileType()));
        rows.text(sizeColumn(entry.sectorCount()));
        rows.text("   ");
        rows.agatText(entry.fileName());
        rows.endLine();
        return WalkStep::next;
    });
    rows.endLine();
    rows.line(cp866FromUtf8("  Свободных блоков:") + std::to_string(vtoc.countFreeSectors()));
    rows.endLine();
}

void forEachCatalogRow(Volume& volume, const std::function<void(const CatalogRow&)>& row) {
    forEachCatalogRow(volume.image(), volume.vtoc(), row);
}

std::vector<CatalogRow> catalogRows(Volume& volume) {
    return catalogRows(volume.image(), volume.vtoc());
}

std::vector<CatalogRow> catalogRows(DiskImage& image, const Vtoc& vtoc) {
    std::vector<CatalogRow> rows;
    forEachCatalogRow(image, vtoc, [&](const CatalogRow& row) { rows.push_back(row); });
    return rows;
}

std::vector<ScreenCell> shownCells(const CatalogRow& row) {
    std::vector<ScreenCell> cells;
    std::size_t column = row.startColumn;
    for (const ScreenCell& cell : row.written) {
        if (cell.code == CARRIAGE_RETURN) {
            column = 0;
        } else if (cell.code != BELL) {
            // Growth by more than one cell happens when a continued row starts: with start column
            // 15, the first character makes 16 cells, 15 of them blanks. After a carriage return
            // the cells already exist and are overwritten.
            if (cells.size() <= column) cells.resize(column + 1, ScreenCell{' ', cell.attribute});
            cells[column++] = cell;
        }
    }
    return cells;
}

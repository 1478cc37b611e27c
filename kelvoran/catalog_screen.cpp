/*
 * Writes a volume's catalog to the console row by row. listCatalog clears the screen and has
 * forEachCatalogRow hand each row to writeRow, which has writeCells split it into runs of one
 * attribute. Changes of attribute within rows go through useAttribute, which sets nothing when the
 * attribute is already on.
 */
#include "catalog_screen.h"

#include <cstdint>
#include <string>
#include <vector>

#include "catalog_rows.h"
#include "console.h"

namespace {

void useAttribute(Console& console, std::uint8_t attribute) {
    if (console.attribute() != attribute) console.setAttribute(attribute);
}

// Each run of cells in one attribute is one write, as a console takes text.
void writeCells(Console& console, const std::vector<ScreenCell>& cells) {
    std::string run;
    for (std::size_t at = 0; at < cells.size(); ++at) {
        run += char(cells[at].code);
        // The size is tested first, so the last cell closes its run without a read past the end.
        // Attributes 7, 7, 15 give two writes.
        if (at + 1 == cells.size() || cells[at + 1].attribute != cells[at].attribute) {
            useAttribute(console, cells[at].attribute);
            console.write(run);
            run.clear();
        }
    }
}

void writeRow(Console& console, const CatalogRow& row) {
    if (row.pauseBefore) console.readKey();
    writeCells(console, row.written);
    useAttribute(console, row.endAttribute);
    console.write(row.end == CatalogRow::End::lineFeed ? "\n" : "\r\n");
}

}  // namespace

void listCatalog(Console& console, Volume& volume) {
    const std::uint8_t saved = console.attribute();
    console.clearScreen();
    console.setAttribute(CATALOG_ATTRIBUTE);
    forEachCatalogRow(volume, [&](const CatalogRow& row) { writeRow(console, row); });
    console.setAttribute(saved);
}

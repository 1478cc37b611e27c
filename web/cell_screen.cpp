/*
 * Turns written bytes into cells; a line feed opens a row but keeps the column, which a carriage
 * return resets, and BEL leaves no cell.
 */
#include "cell_screen.h"

#include "cp866.h"

void CellScreen::write(std::string_view cp866Text) {
    for (char c : cp866Text) {
        if (c == '\r') {
            column_ = 0;
        } else if (c == '\n') {
            rows_.emplace_back();
        } else if (c != '\a') {
            std::vector<Cell>& row = rows_.back();
            // After a bare line feed at column 5, cells 0 to 4 are filled with blanks.
            if (row.size() <= column_) row.resize(column_ + 1, Cell{U' ', attribute_});
            row[column_++] = Cell{cp866ToUnicode(std::uint8_t(c)), attribute_};
        }
    }
}

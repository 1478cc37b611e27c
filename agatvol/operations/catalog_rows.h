#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class DiskImage;
class Volume;
struct Vtoc;

// The catalog screen as data: the rows the extractor writes to its console and the page
// draws, each a list of cells with the PC attribute they are written in. The screen is
// the heading, a blank row, the volume title, a row for each live entry (type letter, size,
// name), a blank row, the free-sector count and a blank row.
//
// Names and titles are shown code by code as the Agat's screen takes them: its colour and
// inverse codes change the attribute of what follows for the rest of the screen, 0x8A (a
// line feed) moves down a row without going back to its start, 0x8D (a carriage return)
// goes back to the row's start, where what follows is written over what stands there.

// A character as it is written: a code page 866 byte (0x0D and 0x07 keep their control
// meaning), with the PC attribute byte (bits 0-3 foreground, 4-6 background).
struct ScreenCell {
    std::uint8_t code;
    std::uint8_t attribute;
    friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

// The attribute the screen starts in, light green on black, and the heading's.
constexpr std::uint8_t CATALOG_ATTRIBUTE = 0x0A;

struct CatalogRow {
    // How a row ends: a line feed of a name or title moves down and keeps the column; every
    // other row ends as a line does, CR LF.
    enum class End { lineFeed, lineEnd };

    std::vector<ScreenCell> written;                // in order, control codes included
    std::uint8_t endAttribute = CATALOG_ATTRIBUTE;  // in force at the end, for its line end
    End end = End::lineEnd;
    // A row begun by the line feed of the row above starts in the column that row had got
    // to; its cells before that stay blank.
    bool continued = false;
    unsigned startColumn = 0;
    // The live entry the row shows (counted from 0 in catalog order, as Volume::entries
    // lists them), the row it continues included; nothing for the other rows.
    std::optional<unsigned> entry;
    // The screen waits for a key before the first row of every 20th entry, so that a long
    // catalog can be read a screenful at a time.
    bool pauseBefore = false;
};

// The catalog screen of the volume, each row given as it is made: a row of an entry once
// its catalog sector is read, so that what a fault further along the chain ends was already
// given. Whatever ends the walk (see forEachLiveEntry) ends it here alike.
void forEachCatalogRow(DiskImage& image, const Vtoc& vtoc,
                       const std::function<void(const CatalogRow&)>& row);
std::vector<CatalogRow> catalogRows(DiskImage& image, const Vtoc& vtoc);
// The same of an opened volume, as the front ends have it: its table of contents as read
// at the open, the catalog read again as the screen goes.
void forEachCatalogRow(Volume& volume, const std::function<void(const CatalogRow&)>& row);
std::vector<CatalogRow> catalogRows(Volume& volume);

// The row as a screen shows it once written: each character in its column, a carriage
// return's overwritten ones gone, no cell for the bell; a cell skipped over (before a
// continued row's start column) is a blank in the attribute of the character after it.
std::vector<ScreenCell> shownCells(const CatalogRow& row);

// The attribute after the Agat screen code `code` is shown in `attribute`. Background 0 is
// normal state, any other background inverse. In normal state a colour code sets the
// colour's bright form as the foreground, in inverse state the colour itself as the
// background on black; the inverse code turns normal state inverse (the foreground's
// colour going to the background) and the normal code turns inverse state normal (the
// background's colour going bright to the foreground). Any other code leaves it alone.
std::uint8_t attributeAfterCode(std::uint8_t attribute, std::uint8_t code);

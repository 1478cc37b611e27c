#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// Plain ASCII texts as the tests store them on an image, and what a listing of the image
// must then show of them.

// The importer's part of a long text: 80 data sectors of 256 characters.
constexpr std::size_t PART_CHARACTERS = 20480;
constexpr unsigned FREE_ON_BLANK = 528;

// The data sectors of each part of an ASCII text stored one code a character: 80 for every
// whole part, and for the last its characters with the 0x00 that ends them (a text of whole
// parts ends with an empty part of one sector).
std::vector<unsigned> partSectors(std::size_t length);

// The same with a list sector for each part: no part comes near the 122 data sectors of a list.
unsigned sectorsTaken(std::size_t length);

// An ASCII text with LF line ends, another for every seed, of characters that have Agat
// codes of their own and come back as they went.
std::string textOf(unsigned seed, std::size_t length);

// A text to store, under the name its file gives: "P07.TXT" from p07.txt, stored as the
// entries P07.TXT0, P07.TXT1, ... one a part.
struct StoredText {
    std::string name;
    std::string text;

    std::string fileName() const;
    std::string entry(std::size_t part) const { return name + std::to_string(part); }
    std::size_t parts() const { return partSectors(text.size()).size(); }
};

// What `agat ls` lists: each entry's data sectors by its name, and the free sectors.
struct Listing {
    std::map<std::string, unsigned> sectors;
    unsigned free = 0;
    bool wellFormed = false;
};

Listing listingOf(const std::string& output);

// What is wrong with a listing of an image on which `texts` are being stored beside what
// was there: an entry of no text or of none of its parts, a part with a sector count other
// than its text's, a text with only some of its parts, or a free count other than what the
// blank volume has less the data and list sectors of the entries.
std::vector<std::string> listingProblems(const Listing& listing,
                                         const std::vector<StoredText>& texts);

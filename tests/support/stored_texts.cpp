/*
 * Predicts how texts stored on an image are split and counted, and holds a listing of that image
 * against the prediction. The counts of partSectors are the basis: sectorsTaken sums them, and
 * listingProblems compares them with what listingOf parsed. A listing that did not parse to its
 * end is rejected before its entries are looked at.
 */
#include "stored_texts.h"

#include <cctype>
#include <cstdint>
#include <numeric>
#include <sstream>

// Adding 256 before dividing makes room for the closing 0x00: 255 characters give one sector, 256
// give two. An empty text still has one part, and 20480 characters give {80, 1}.
std::vector<unsigned> partSectors(std::size_t length) {
    std::vector<unsigned> parts(length / PART_CHARACTERS, 80);
    parts.push_back(unsigned((length % PART_CHARACTERS + 256) / 256));
    return parts;
}

unsigned sectorsTaken(std::size_t length) {
    const std::vector<unsigned> parts = partSectors(length);
    // The sum starts at the number of parts, which adds their list sectors: 20480 characters take
    // 2 + 80 + 1 = 83.
    return std::accumulate(parts.begin(), parts.end(), unsigned(parts.size()));
}

std::string textOf(unsigned seed, std::size_t length) {
    static const std::string CHARACTERS =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
        "abcdefghijklmnopqrstuvwxyz";
    // A linear congruential sequence: the same texts on every run and every platform.
    std::string text;
    std::uint32_t state = seed * 2654435761u + 1;
    while (text.size() < length) {
        state = state * 1103515245u + 12345u;
        text += (state >> 16) % 29 == 0 ? '\n' : CHARACTERS[(state >> 8) % CHARACTERS.size()];
    }
    // The last character is replaced, not followed, by a line end, so the length stays as asked.
    if (!text.empty()) text.back() = '\n';
    return text;
}

std::string StoredText::fileName() const {
    std::string lower = name;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

Listing listingOf(const std::string& output) {
    Listing listing;
    std::istringstream lines(output);
    std::string line;
    if (!std::getline(lines, line) || !line.starts_with("title:")) return listing;
    while (std::getline(lines, line)) {
        if (line.starts_with("free: ")) {
            listing.free = unsigned(std::stoul(line.substr(6)));
            // The free line must be the last one. The other returns leave the flag false, though
            // entries read so far stay in the map.
            listing.wellFormed = lines.peek() == EOF;
            return listing;
        }
        std::istringstream fields(line);
        std::string type, name;
        unsigned sectors = 0;
        if (!(fields >> type >> sectors >> name) || type != "T") return listing;
        listing.sectors[name] = sectors;
    }
    return listing;
}

std::vector<std::string> listingProblems(const Listing& listing,
                                         const std::vector<StoredText>& texts) {
    if (!listing.wellFormed) return {"not a listing"};
    std::vector<std::string> problems;
    std::size_t known = 0;
    for (const StoredText& text : texts) {
        const std::vector<unsigned> parts = partSectors(text.text.size());
        std::size_t listed = 0;
        for (std::size_t part = 0; part < parts.size(); ++part) {
            const auto found = listing.sectors.find(text.entry(part));
            if (found == listing.sectors.end()) continue;
            ++listed;
            if (found->second != parts[part]) {
                problems.push_back(found->first + " has " + std::to_string(found->second) +
                                   " sectors, not " + std::to_string(parts[part]));
            }
        }
        // A text with no part listed is accepted, since it may not be stored yet.
        if (listed != 0 && listed != parts.size()) {
            problems.push_back(text.name + " has " + std::to_string(listed) + " of " +
                               std::to_string(parts.size()) + " parts");
        }
        known += listed;
    }
    if (known != listing.sectors.size()) problems.push_back("an entry of no text stored");
    unsigned used = 0;
    // An entry costs its data sectors and one list sector: a lone entry of 2 sectors must leave
    // 528 - 3 = 525 free.
    for (const auto& [name, sectors] : listing.sectors) used += sectors + 1;
    if (listing.free + used != FREE_ON_BLANK) {
        problems.push_back("free " + std::to_string(listing.free) + " with " +
                           std::to_string(used) + " sectors listed");
    }
    return problems;
}

#pragma once

#include <cstdint>

class Console;
class DiskImage;
struct Vtoc;

// The catalog screen: heading, volume title, one line per file (type letter, size, name)
// and the free-sector count, pausing for a key before every 20th file. It returns with
// the console attribute it found.
void listCatalog(Console& console, DiskImage& image, const Vtoc& vtoc);

// The code page 866 character to show for an Agat code of a title or name. The Agat's
// colour and inverse codes change the console attribute on the way, so that the
// character written next is shown in the new colours.
std::uint8_t agatDisplayChar(Console& console, std::uint8_t code);

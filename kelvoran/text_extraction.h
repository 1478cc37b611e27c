#pragma once

#include <string>
#include <string_view>

class Console;
class DiskImage;
class HostFiles;
struct Vtoc;

enum class ExtractOutcome { extracted, notFound };

// The name prompt and the extraction of one text file into a PC file named
// outputPrefix + the name part + ".txt", unless the catalog has no text file of that name.
// Run-time errors throw.
ExtractOutcome extractText(Console& console, DiskImage& image, const Vtoc& vtoc, HostFiles& files,
                           std::string_view outputPrefix);

// At most 8 characters of the typed name (code page 866) for a DOS file name: dots and
// path separators become "_", Cyrillic letters become Latin capitals. On Windows, also
// each character Windows refuses becomes "_", and a device's name (CON, LPT1, ...) gets "_"
// after it.
std::string makeOutputName(std::string_view typedName);

#pragma once

#include <string>
#include <string_view>

class Console;
class HostFiles;
class Volume;

enum class ExtractOutcome { extracted, notFound };

// The name prompt and the extraction of one text file of the volume into a PC file named
// outputPrefix + the name part + ".txt", unless the catalog has no text file of that name.
// Run-time errors throw; what was converted before a fault still reaches the file.
ExtractOutcome extractText(Console& console, Volume& volume, HostFiles& files,
                           std::string_view outputPrefix);

// At most 8 characters of the typed name (code page 866) for a DOS file name: dots and
// path separators become "_", Cyrillic letters become Latin capitals. On Windows, also
// each character Windows refuses becomes "_", and a device's name (CON, LPT1, ...) gets "_"
// after it.
std::string makeOutputName(std::string_view typedName);

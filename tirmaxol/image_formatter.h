#pragma once

#include <string>

class Console;
class HostFiles;

// `appeared`: another run made the image after the prompt, before this one took the path.
enum class FormatOutcome { formatted, appeared, formatError };

// Writes a blank one-volume image of 143,360 bytes for the path, made only when no file is
// there, so that it never truncates another run's image: 35 zero tracks, then the catalog
// track again, under a temporary name beside the path, which the image takes only once it is
// whole, so that no run ever sees a part of it. A file that cannot be created, a zero track
// that cannot be written whole or an image that cannot take its path is a format error; a
// failure to write the catalog track ends the run with error 101. Either way the temporary
// file is deleted and nothing appears at the path.
FormatOutcome formatImage(Console& console, HostFiles& files, const std::string& path);

#pragma once

#include <string>

class Console;
class HostFiles;

// `appeared`: another run made the image between the prompt and the creation.
enum class FormatOutcome { formatted, appeared, formatError };

// Writes a blank one-volume image of 143,360 bytes at the path, created only when no file is
// there, so that it never truncates another run's image: 35 zero tracks, then the catalog
// track again. A file that cannot be created or a track that cannot be written whole is a
// format error, and the partial file is deleted; a failure to write the catalog track ends
// the run with error 101.
FormatOutcome formatImage(Console& console, HostFiles& files, const std::string& path);

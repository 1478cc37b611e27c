#pragma once

#include <string>
#include <vector>

#include "catalog.h"

class HostEncoding;

// The names of a volume's files that can be typed back, one a line, for the shell's
// completion: each as ls shows it in the terminal's encoding, a split text once by the name
// that joins its parts, a name shared by several files once. A name is left out when what
// is shown is not what it is: a control code (shown as a picture or "?"), or a code that
// shows as a character whose typed form names another file (Agat 0x01 shows as a blank).
std::string typableNames(const HostEncoding& terminal, const std::vector<ListedEntry>& entries);

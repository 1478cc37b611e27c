#pragma once

#include <string>

struct RunError;

// A fault met while reading or writing an image, in the words a tool shows for it: what
// the fault said of itself ("a link names track 40 sector 0, past the end of the image"),
// or else which way the transfer failed.
std::string damageText(const RunError& error);

#pragma once

#include <string>

class Console;
class HostFiles;

// Writes a blank one-volume image of 143,360 bytes at the path: 35 zero tracks, then the
// catalog track again. False after a format error, which it has reported (the partial file
// is deleted); a failure to write the catalog track ends the run with error 101.
bool formatImage(Console& console, HostFiles& files, const std::string& path);

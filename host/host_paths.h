#pragma once

#include <string>

// Whether the host's file system takes this character as the end of a folder name: "/" on
// POSIX; "/", "\" and the drive's ":" on Windows.
bool isHostPathSeparator(char c);

// A file name made of a name the user gave, as the host's file system takes it: on Windows
// each character it refuses becomes "_" and a device's name gets "_" after it (see
// windowsFileName); on POSIX the name as it is, "/" made safe by the caller.
std::string hostFileName(std::string name);

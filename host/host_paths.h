#pragma once

// Whether the host's file system takes this character as the end of a folder name: "/" on
// POSIX; "/", "\" and the drive's ":" on Windows.
bool isHostPathSeparator(char c);

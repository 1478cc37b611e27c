#pragma once

#include <string>

// Windows' rules for the name of a file, written for every platform: a tool that names files
// by them on any host makes names that can be copied to Windows as they are.

// Whether Windows refuses the character in a file name: the control codes (0, which would end
// the name early, and 1 to 31) and < > : " / \ | ? *.
bool forbiddenInWindowsName(char c);

// The name with "_" after its base name (all before the first dot) when Windows takes that
// for a device whatever folder it is in: CON, PRN, AUX, NUL, COM1 to COM9 or LPT1 to LPT9,
// in any case, blanks after it ignored as Windows ignores them. "CON.txt" becomes
// "CON_.txt", "lpt1" "lpt1_"; any other name stays as it is.
std::string avoidingDeviceNames(std::string name);

// The name as Windows takes it: each character it refuses "_", and avoiding device names.
std::string windowsFileName(std::string name);

#pragma once

#include <string>
#include <vector>

// A program's own entry, which its main.cpp defines. The platform's entry calls it with
// the command-line arguments after the program's name, as UTF-8 on Windows (which hands
// them over as UTF-16) and as the bytes given on POSIX; its result is the exit status.
int programMain(std::vector<std::string> arguments);

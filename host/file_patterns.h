#pragma once

#include <string>
#include <vector>

// The paths a command-line argument naming files stands for. Windows' shells hand * and ?
// to the program as typed, so there the argument is a pattern of the folder it names: the
// paths of the files and folders in that folder whose names match it (without regard to
// case, "." and ".." never), sorted by name without regard to case, each with the folder
// part as typed. An argument without * or ? in its last part, or one that matches nothing,
// is given back alone, so that its use finds no such file. On POSIX the shell has expanded
// the patterns before the program started, and the argument is given back alone.
std::vector<std::string> expandFilePattern(const std::string& argument);

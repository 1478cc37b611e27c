#pragma once

#include <optional>
#include <string>
#include <vector>

class Console;

// What a program says of itself when asked.
struct ProgramInformation {
    const char* name;
    const char* help;  // the usage and what the program does, lines ended by "\n"
};

// When the only argument is exactly "--help" or "-h", writes the help; when it is exactly
// "--version", the name and version. Then the run ends with status 0. Any other arguments
// keep their meaning, so an image really named --help is reached as ./--help. Nothing
// when the arguments ask for neither.
std::optional<int> answerInformationRequest(Console& console, const ProgramInformation& program,
                                            const std::vector<std::string>& arguments);

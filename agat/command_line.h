#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A subcommand's arguments: its operands in order and its options. Every argument that
// starts with "-" and is longer than that is an option, so that a mistyped one is caught
// instead of being taken for a file; a lone "-" is an operand (standard input), and "--"
// ends the options. Long options take their value as "--part=2" or "--part 2"; short ones
// as "-oDIR" or "-o DIR", and short flags may be run together ("-lf").
struct CommandLine {
    std::vector<std::string> operands;
    std::map<std::string, std::string> values;  // options that take a value
    std::set<std::string> flags;                // options that do not

    bool has(const std::string& flag) const { return flags.count(flag) != 0; }
    std::optional<std::string> value(const std::string& option) const;
};

// What a subcommand accepts, each option as written with its dashes: "--part", "-o".
struct OptionRules {
    std::set<std::string> withValue;
    std::set<std::string> flags;
};

// Splits the arguments after the subcommand's name; the error says what is wrong.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments,
                                            const OptionRules& rules, std::string& error);

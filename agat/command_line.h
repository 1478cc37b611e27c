#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A subcommand's arguments: its operands in order and its options. Options are long
// ("--part 2", "--part=2", "--json") or short as the rules name them ("-o DIR"); "--" ends
// them.
struct CommandLine {
    std::vector<std::string> operands;
    std::map<std::string, std::string> values;  // options that take a value
    std::set<std::string> flags;                // options that do not

    bool has(const std::string& flag) const { return flags.count(flag) != 0; }
    std::optional<std::string> value(const std::string& option) const;
};

// What a subcommand accepts.
struct OptionRules {
    std::set<std::string> withValue;
    std::set<std::string> flags;
};

// Splits the arguments after the subcommand's name; the error says what is wrong.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments,
                                            const OptionRules& rules, std::string& error);

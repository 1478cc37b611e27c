#include "command_line.h"

std::optional<std::string> CommandLine::value(const std::string& option) const {
    const auto found = values.find(option);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments,
                                            const OptionRules& rules, std::string& error) {
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool shortOption = rules.withValue.count(argument) || rules.flags.count(argument);
        if (optionsEnded ||
            (!shortOption && (argument.size() < 3 || argument.compare(0, 2, "--") != 0))) {
            if (argument == "--") {
                optionsEnded = true;
            } else {
                line.operands.push_back(argument);
            }
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (rules.flags.count(name) && equals == std::string::npos) {
            line.flags.insert(name);
        } else if (rules.withValue.count(name)) {
            if (equals != std::string::npos) {
                line.values[name] = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                line.values[name] = arguments[++i];
            } else {
                error = name + " needs a value";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    return line;
}

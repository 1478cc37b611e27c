/*
 * Sorts a subcommand's options by whether they take a value, for the command line parser.
 */
#include "subcommand_options.h"

#include <string>

OptionRules rulesOf(const SubcommandOptions& subcommand) {
    OptionRules rules;
    for (const OptionSpelling& option : subcommand.options) {
        (option.takesValue() ? rules.withValue : rules.flags).insert(std::string(option.name));
    }
    return rules;
}

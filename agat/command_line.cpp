/*
 * Splits arguments into operands, flags and options with values in one pass from left to right.
 * Parser::parse reads one argument at a time and hands options to takeLong or takeShort, which may
 * use up the following argument as a value by moving the shared next_. The first failure stops the
 * parse, and its message is given instead of a partial result.
 */
#include "command_line.h"

std::optional<std::string> CommandLine::value(const std::string& option) const {
    const auto found = values.find(option);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

namespace {

class Parser {
  public:
    Parser(const std::vector<std::string>& arguments, const OptionRules& rules)
        : arguments_(arguments), rules_(rules) {}

    std::optional<CommandLine> parse(std::string& error) {
        while (next_ < arguments_.size()) {
            // next_ moves on before the argument is examined, so storeNext finds the following one
            // there.
            const std::string& argument = arguments_[next_++];
            if (argument == "--") {
                line_.operands.insert(line_.operands.end(), arguments_.begin() + next_,
                                      arguments_.end());
                break;
            }
            const bool option = argument.size() > 1 && argument[0] == '-';
            if (!option) {
                line_.operands.push_back(argument);
            } else if (!(argument[1] == '-' ? takeLong(argument) : takeShort(argument))) {
                error = error_;
                return std::nullopt;
            }
        }
        return line_;
    }

  private:
    // "--name", "--name=value" or "--name value".
    bool takeLong(const std::string& argument) {
        // Only the first = splits, so --as=a=b gives the value a=b; without one, find returns npos
        // and substr takes the whole argument.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const bool attached = equals != std::string::npos;
        if (rules_.withValue.count(name)) {
            return attached ? store(name, argument.substr(equals + 1)) : storeNext(name);
        }
        if (!rules_.flags.count(name)) return fail("unknown option " + name);
        if (attached) return fail(name + " takes no value");
        line_.flags.insert(name);
        return true;
    }

    // "-l", "-oDIR", "-o DIR", and flags run together: "-lf", "-loDIR".
    bool takeShort(const std::string& argument) {
        for (std::size_t at = 1; at < argument.size(); ++at) {
            const std::string name = {'-', argument[at]};
            if (rules_.withValue.count(name)) {
                // Where o takes a value and l and f are flags, -lfo DIR sets both flags and gives
                // o the value DIR, but -ofl gives o the value fl.
                const bool attached = at + 1 < argument.size();
                return attached ? store(name, argument.substr(at + 1)) : storeNext(name);
            }
            if (!rules_.flags.count(name)) return fail("unknown option " + name);
            line_.flags.insert(name);
        }
        return true;
    }

    // The value is the next argument whatever it looks like, so a title may start with "-".
    bool storeNext(const std::string& name) {
        // next_ equals the size when the option was the last argument. A -- standing here is taken
        // as the value and does not end the options.
        if (next_ == arguments_.size()) return fail(name + " needs a value");
        return store(name, arguments_[next_++]);
    }

    bool store(const std::string& name, const std::string& value) {
        // A repeated option keeps its last value.
        line_.values[name] = value;
        return true;
    }

    bool fail(const std::string& why) {
        error_ = why;
        return false;
    }

    // Held by reference, so the caller's arguments and rules must outlive the parser.
    const std::vector<std::string>& arguments_;
    const OptionRules& rules_;
    std::size_t next_ = 0;
    CommandLine line_;
    std::string error_;
};

}  // namespace

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments,
                                            const OptionRules& rules, std::string& error) {
    return Parser(arguments, rules).parse(error);
}

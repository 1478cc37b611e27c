/*
 * Feeds tables of argument lists to parseCommandLine under one fixed set of rules, whose first
 * list holds the options that take a value and whose second holds the flags. Accepted lines must
 * come back split into operands, values and flags with the error left empty. Refused lines must
 * give a false result and a message naming the exact option at fault.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The options of a subcommand with every kind: long and short, with a value and without.
const OptionRules RULES = {{"--part", "--title", "-o"}, {"--json", "-l", "-f"}};

// The expected split, filled by position in the tables below. Operands keep their order; the map
// holds one value per option, and the set forgets the order and repeats of flags.
struct Parsed {
    std::vector<std::string> operands;
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
};

// Short options are read letter by letter until one takes a value, which swallows the rest: -loDIR
// is the flag -l, then -o with DIR. If nothing is left, the next argument is the value, even when
// it starts with a dash.
TEST(ParseCommandLine, SplitsOptionsFromOperands) {
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        Parsed parsed;
    } cases[] = {
        {"operands alone", {"a.dsk", "B"}, {{"a.dsk", "B"}, {}, {}}},
        {"a lone dash is an operand: standard input", {"a.dsk", "-"}, {{"a.dsk", "-"}, {}, {}}},
        {"a long flag", {"--json", "a.dsk"}, {{"a.dsk"}, {}, {"--json"}}},
        {"a long value after =", {"--part=2", "a.dsk"}, {{"a.dsk"}, {{"--part", "2"}}, {}}},
        {"a long value as the next argument",
         {"a.dsk", "--part", "2"},
         {{"a.dsk"}, {{"--part", "2"}}, {}}},
        {"an empty value after =", {"--title=", "a.dsk"}, {{"a.dsk"}, {{"--title", ""}}, {}}},
        {"a value keeps its own =", {"--title=a=b"}, {{}, {{"--title", "a=b"}}, {}}},
        {"a value may start with a dash",
         {"--title", "-x", "a.dsk"},
         {{"a.dsk"}, {{"--title", "-x"}}, {}}},
        {"a short value attached", {"-oDIR", "a.dsk"}, {{"a.dsk"}, {{"-o", "DIR"}}, {}}},
        {"a short value as the next argument",
         {"-o", "DIR", "a.dsk"},
         {{"a.dsk"}, {{"-o", "DIR"}}, {}}},
        {"a short flag", {"-l", "a.dsk"}, {{"a.dsk"}, {}, {"-l"}}},
        {"short flags run together", {"-lf", "a.dsk"}, {{"a.dsk"}, {}, {"-l", "-f"}}},
        {"short flags and a value run together",
         {"-loDIR", "a.dsk"},
         {{"a.dsk"}, {{"-o", "DIR"}}, {"-l"}}},
        {"the last of a repeated value counts",
         {"--part", "1", "--part=2"},
         {{}, {{"--part", "2"}}, {}}},
        {"-- ends the options",
         {"--json", "--", "--part", "-x", "--help", "--", "-"},
         {{"--part", "-x", "--help", "--", "-"}, {}, {"--json"}}},
        {"-- as the last argument", {"a.dsk", "--"}, {{"a.dsk"}, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto line = parseCommandLine(c.arguments, RULES, error);
        // Stops the test on a refusal, because the lines below dereference the result.
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(line->operands, c.parsed.operands);
        EXPECT_EQ(line->values, c.parsed.values);
        EXPECT_EQ(line->flags, c.parsed.flags);
        EXPECT_EQ(error, "");
    }
}

// The message names the single option, not the whole argument: -lx passes -l and fails as -x,
// --wide=3 loses its value, and -part, having one dash, is read as letters and fails at -p.
TEST(ParseCommandLine, RefusesWhatIsNotAnOptionOfTheSubcommand) {
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"-x", "a.dsk"}, "unknown option -x"},
        {{"a.dsk", "-x"}, "unknown option -x"},
        {{"-lx"}, "unknown option -x"},
        {{"--wide", "a.dsk"}, "unknown option --wide"},
        {{"--wide=3"}, "unknown option --wide"},
        {{"-part", "2"}, "unknown option -p"},
        {{"--json=yes"}, "--json takes no value"},
        {{"a.dsk", "--part"}, "--part needs a value"},
        {{"a.dsk", "-o"}, "-o needs a value"},
        {{"-lo"}, "-o needs a value"},
        {{"---json"}, "unknown option ---json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Declared anew for each case, so a message left by the previous one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(parseCommandLine(c.arguments, RULES, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace

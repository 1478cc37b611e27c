// The options each subcommand takes are written once, in agat's table; --help, the man
// page's synopsis and the bash completion describe them in words of their own. These tests
// read each description back and hold it to the table: an option the parser takes that a
// description leaves out, or one it names that the parser refuses, fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "help_texts.h"
#include "subcommand_options.h"

namespace {

using Words = std::vector<std::string>;
using Names = std::set<std::string>;

// What agat answers about itself alone, not options a subcommand combines with others.
const Names AGAT_REQUESTS = {"--help", "--version"};

const std::map<std::string, const char*> HELP_OF = {
    {"ls", LS_HELP},   {"cat", CAT_HELP},     {"get", GET_HELP},       {"put", PUT_HELP},
    {"new", NEW_HELP}, {"check", CHECK_HELP}, {"repair", REPAIR_HELP}, {"rm", RM_HELP},
    {"cp", CP_HELP},   {"mv", MV_HELP},       {"lock", LOCK_HELP},     {"unlock", UNLOCK_HELP},
};

std::string fileText(const char* path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot read " << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The words of a synopsis, its brackets dropped: "[--part 1|2]" gives "--part" and "1|2".
Words wordsOf(std::string text) {
    for (char& c : text) {
        if (c == '[' || c == ']') c = ' ';
    }
    Words words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

bool isOption(const std::string& word) {
    return word.size() > 1 && word[0] == '-' && word != "--";
}

Names optionsIn(const Words& words) {
    Names options;
    for (const std::string& word : words) {
        if (isOption(word)) options.insert(word);
    }
    return options;
}

Names namesOf(const SubcommandOptions& table) {
    Names names;
    for (const OptionSpelling& option : table.options) names.insert(std::string(option.name));
    return names;
}

Names both(Names names, const Names& more) {
    names.insert(more.begin(), more.end());
    return names;
}

std::string listed(const Names& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

// The options of a synopsis against the table's: each one there, none more, and each value
// written after its option by the name the table gives it.
void expectSynopsis(const Words& words, const SubcommandOptions& table) {
    EXPECT_EQ(listed(optionsIn(words)), listed(namesOf(table)));
    for (const OptionSpelling& option : table.options) {
        if (!option.takesValue()) continue;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (words[i] != option.name) continue;
            const std::string value = i + 1 < words.size() ? words[i + 1] : "(nothing)";
            EXPECT_EQ(value, option.value) << "the value of " << option.name;
        }
    }
}

// A help text's usage: its lines up to the first empty one.
std::string usageOf(const std::string& help) {
    return help.substr(0, help.find("\n\n"));
}

TEST(DocumentedOptions, EachSubcommandsHelpShowsTheOptionsItTakes) {
    for (const SubcommandOptions& table : EVERY_SUBCOMMAND) {
        SCOPED_TRACE("agat " + std::string(table.subcommand) + " --help");
        expectSynopsis(wordsOf(usageOf(HELP_OF.at(std::string(table.subcommand)))), table);
    }
}

// A line of a help text's description that starts with an option, its value and a gap says
// what that option does ("--entry K  the k-th ..."): the subcommand must take it.
TEST(DocumentedOptions, EachSubcommandsHelpDescribesOnlyOptionsItTakes) {
    const std::regex described(R"re(^(-[-a-z]+)(?: \S+)?  +\S)re");
    for (const SubcommandOptions& table : EVERY_SUBCOMMAND) {
        SCOPED_TRACE("agat " + std::string(table.subcommand) + " --help");
        const std::string help = HELP_OF.at(std::string(table.subcommand));
        const Names taken = namesOf(table);
        std::size_t descriptions = 0;
        std::smatch match;
        for (const std::string& line : linesOf(help.substr(help.find("\n\n")))) {
            if (!std::regex_search(line, match, described)) continue;
            EXPECT_TRUE(taken.count(match[1])) << "described: " << line;
            ++descriptions;
        }
        // Each help but check's describes options; a rule that found none would check nothing.
        if (table.subcommand != "check") {
            EXPECT_GT(descriptions, 0u);
        }
    }
}

// agat --help: its usage shows the global options, and its list of subcommands each one's
// options, unlock's on lock's line.
TEST(DocumentedOptions, AgatsHelpShowsTheGlobalOptionsAndEachSubcommands) {
    const std::string help = AGAT_HELP;
    {
        SCOPED_TRACE("the usage of agat --help");
        const Words words = wordsOf(usageOf(help));
        EXPECT_EQ(listed(optionsIn(words)), listed(both(namesOf(GLOBAL_OPTIONS), AGAT_REQUESTS)));
    }
    std::map<std::string, std::string> entries;
    Names shown;
    std::string current;
    const std::size_t list = help.find("Subcommands:\n");
    ASSERT_NE(list, std::string::npos);
    for (const std::string& line : linesOf(help.substr(list))) {
        if (line == "Subcommands:") continue;
        if (!line.starts_with("  ")) break;
        if (line[2] != ' ') current = wordsOf(line).front();
        entries[current] += line + "\n";
    }
    for (const SubcommandOptions& table : EVERY_SUBCOMMAND) {
        const std::string name(table.subcommand);
        SCOPED_TRACE("agat --help on " + name);
        const std::string entry = name == "unlock" ? "lock" : name;
        ASSERT_TRUE(entries.count(entry));
        expectSynopsis(wordsOf(entries.at(entry)), table);
        shown.insert(entry);
    }
    for (const std::string& name : shown) entries.erase(name);
    EXPECT_TRUE(entries.empty()) << "agat --help lists a subcommand agat has not: "
                                 << entries.begin()->first;
}

// One line of roff as it reads: a font macro's arguments in turn (".BR 1 | 2 ]" reads
// "1|2]", ".B agat ls" reads "agat ls"), an escaped dash as a dash.
std::string roffText(const std::string& line) {
    std::string text = line;
    bool alternating = false;
    if (line.starts_with(".")) {
        const std::size_t space = line.find(' ');
        const std::string macro = line.substr(1, space == std::string::npos ? space : space - 1);
        alternating = macro.size() == 2;
        text.clear();
        const std::regex argument("\"([^\"]*)\"|(\\S+)");
        const std::string arguments = space == std::string::npos ? "" : line.substr(space);
        for (std::sregex_iterator at(arguments.begin(), arguments.end(), argument), end; at != end;
             ++at) {
            if (!text.empty() && !alternating) text += ' ';
            text += (*at)[1].matched ? (*at)[1].str() : (*at)[2].str();
        }
    }
    text = std::regex_replace(text, std::regex("\\\\-"), "-");
    return std::regex_replace(text, std::regex("\\\\&"), "");
}

// The man page's synopsis, one entry per .br: its words as they read.
std::vector<Words> manSynopsis() {
    std::vector<Words> entries(1);
    bool inSynopsis = false;
    for (const std::string& line : linesOf(fileText(MAN_PAGE))) {
        if (line.starts_with(".SH")) {
            if (inSynopsis) break;
            inSynopsis = line == ".SH SYNOPSIS";
        } else if (inSynopsis && line == ".br") {
            entries.emplace_back();
        } else if (inSynopsis) {
            for (const std::string& word : wordsOf(roffText(line))) entries.back().push_back(word);
        }
    }
    return entries;
}

// The subcommands an entry of the synopsis is of: "agat ls ...", "agat lock | unlock ...".
Names subcommandsOf(const Words& entry) {
    Names names;
    if (entry.size() < 2 || entry[0] != "agat" || isOption(entry[1])) return names;
    for (std::size_t i = 1; i < entry.size(); i += 2) {
        names.insert(entry[i]);
        if (i + 1 >= entry.size() || entry[i + 1] != "|") break;
    }
    return names;
}

TEST(DocumentedOptions, TheManPagesSynopsisShowsEachSubcommandsOptionsAndTheGlobalOnes) {
    std::map<std::string, Words> shown;
    Words global;
    for (const Words& entry : manSynopsis()) {
        const Names names = subcommandsOf(entry);
        for (const std::string& name : names) {
            shown[name].insert(shown[name].end(), entry.begin(), entry.end());
        }
        if (names.empty()) global.insert(global.end(), entry.begin(), entry.end());
    }
    for (const SubcommandOptions& table : EVERY_SUBCOMMAND) {
        const std::string name(table.subcommand);
        SCOPED_TRACE("the man page's synopsis of " + name);
        ASSERT_TRUE(shown.count(name));
        // Each entry's words less the names of the subcommand and of agat.
        Words words;
        for (const std::string& word : shown.at(name)) {
            if (word != "agat" && !HELP_OF.count(word)) words.push_back(word);
        }
        expectSynopsis(words, table);
        shown.erase(name);
    }
    EXPECT_TRUE(shown.empty()) << "the synopsis shows a subcommand agat has not: "
                               << shown.begin()->first;
    SCOPED_TRACE("the man page's synopsis of agat itself");
    Words globalOptions;
    for (const std::string& word : global) {
        if (!AGAT_REQUESTS.count(word)) globalOptions.push_back(word);
    }
    expectSynopsis(globalOptions, GLOBAL_OPTIONS);
}

// The bash completion: the options it offers after each subcommand (its --help too), those
// before one, and the options whose value it does not complete as a file name.
struct Completion {
    std::map<std::string, Names> offered;
    Names global;
    Names valued;
};

Completion completionOf(const std::string& script) {
    Completion completion;
    const std::regex optionsArm(R"re(^\s*([a-z| ]+)\) echo "([^"]*)" ;;)re");
    const std::regex optionsOnly(R"re(_agat_reply -W "(-[^"$]*)")re");
    const std::regex valueArm(R"re(^\s*(-[-a-z| ]*)\))re");
    const std::regex valueTest(R"re(\$prev == (-[-a-z]+))re");
    bool inOptions = false;
    bool inValues = false;
    std::smatch match;
    for (const std::string& line : linesOf(script)) {
        if (line.starts_with("_agat_options()")) inOptions = true;
        if (line == "}") inOptions = false;
        if (line.find("case $prev in") != std::string::npos) inValues = true;
        if (line.find("esac") != std::string::npos) inValues = false;
        if (inOptions && std::regex_search(line, match, optionsArm)) {
            const Words options = wordsOf(match[2]);
            for (std::string name :
                 wordsOf(std::regex_replace(match[1].str(), std::regex("\\|"), " "))) {
                completion.offered[name].insert(options.begin(), options.end());
            }
        }
        if (std::regex_search(line, match, optionsOnly)) {
            for (const std::string& word : wordsOf(match[1])) completion.global.insert(word);
        }
        if (inValues && std::regex_search(line, match, valueArm)) {
            for (const std::string& word : optionsIn(wordsOf(match[1])))
                completion.valued.insert(word);
        }
        for (std::sregex_iterator at(line.begin(), line.end(), valueTest), end; at != end; ++at) {
            completion.valued.insert((*at)[1]);
        }
    }
    return completion;
}

TEST(DocumentedOptions, TheBashCompletionOffersEachSubcommandsOptionsAndTheGlobalOnes) {
    Completion completion = completionOf(fileText(COMPLETION_SCRIPT));
    Names valued;
    for (const OptionSpelling& option : GLOBAL_OPTIONS.options) {
        if (option.takesValue()) valued.insert(std::string(option.name));
    }
    for (const SubcommandOptions& table : EVERY_SUBCOMMAND) {
        const std::string name(table.subcommand);
        SCOPED_TRACE("the completion of agat " + name);
        EXPECT_EQ(listed(completion.offered[name]), listed(both(namesOf(table), {"--help"})));
        completion.offered.erase(name);
        for (const OptionSpelling& option : table.options) {
            if (option.takesValue()) valued.insert(std::string(option.name));
        }
    }
    EXPECT_TRUE(completion.offered.empty())
        << "the completion offers options to a subcommand agat has not: "
        << completion.offered.begin()->first;
    EXPECT_EQ(listed(completion.global), listed(both(namesOf(GLOBAL_OPTIONS), AGAT_REQUESTS)))
        << "the options before a subcommand";
    EXPECT_EQ(listed(completion.valued), listed(valued))
        << "the options whose value is not completed as a file";
}

}  // namespace

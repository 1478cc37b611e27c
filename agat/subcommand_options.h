#pragma once

#include <span>
#include <string_view>

#include "command_line.h"

// The options of each subcommand, written once: the parser takes them from here, and the
// test of the documentation checks that --help, the man page's synopsis and the bash
// completion name the same ones.

// One option as the help shows it: the name with its dashes and, for one that takes a
// value, the value's short name as the synopsis writes it ("1|2", "DIR"); a flag has none.
struct OptionSpelling {
    std::string_view name;
    std::string_view value = {};

    constexpr bool takesValue() const { return !value.empty(); }
};

// A subcommand's name and the options it takes. Every subcommand also answers --help and
// -h, which the parser looks for before anything else and so are not listed here.
struct SubcommandOptions {
    std::string_view subcommand;
    std::span<const OptionSpelling> options;
};

// The options of a subcommand, as the command line parser takes them.
OptionRules rulesOf(const SubcommandOptions& subcommand);

namespace option_lists {

inline constexpr OptionSpelling PART{"--part", "1|2"};
inline constexpr OptionSpelling ENCODING{"--encoding", "utf-8|cp866"};
inline constexpr OptionSpelling TYPE{"--type", "T"};
inline constexpr OptionSpelling ENTRY{"--entry", "K"};

// Options that take a value first, then flags.
inline constexpr OptionSpelling LS[] = {PART, {"--json"}, {"-l"}, {"--names"}};
inline constexpr OptionSpelling CAT[] = {PART,       ENCODING,  TYPE,       ENTRY,
                                         {"--crlf"}, {"--raw"}, {"--exact"}};
inline constexpr OptionSpelling GET[] = {PART,      ENCODING,  {"-o", "DIR"}, TYPE,
                                         ENTRY,     {"--all"}, {"--crlf"},    {"--force"},
                                         {"--raw"}, {"--fil"}, {"--exact"}};
inline constexpr OptionSpelling PUT[] = {
    PART,         ENCODING,      {"--as", "NAME"},     {"--lossy"},
    {"--create"}, {"--replace"}, {"--force"},          {"--raw"},
    TYPE,         {"--text"},    {"--address", "ADDR"}};
inline constexpr OptionSpelling NEW[] = {{"--title", "TEXT"}, {"--lossy"}};
inline constexpr OptionSpelling CHECK[] = {PART, {"-v"}, {"--verbose"}};
inline constexpr OptionSpelling REPAIR[] = {PART, {"--dry-run"}, {"--revive"}};
inline constexpr OptionSpelling RM[] = {PART, TYPE, ENTRY, {"--force"}, {"--exact"}};
inline constexpr OptionSpelling CP[] = {
    PART, {"--from-part", "1|2"}, TYPE, ENTRY, {"--replace"}, {"--force"}, {"--exact"}};
// mv, lock and unlock.
inline constexpr OptionSpelling ONE_NAME[] = {PART, TYPE, ENTRY};
// Taken out of the arguments before the subcommand is looked at, in front of it or after.
inline constexpr OptionSpelling GLOBAL[] = {{"--wait", "SECONDS"}, {"--no-sync"}};

}  // namespace option_lists

inline constexpr SubcommandOptions LS_OPTIONS{"ls", option_lists::LS};
inline constexpr SubcommandOptions CAT_OPTIONS{"cat", option_lists::CAT};
inline constexpr SubcommandOptions GET_OPTIONS{"get", option_lists::GET};
inline constexpr SubcommandOptions PUT_OPTIONS{"put", option_lists::PUT};
inline constexpr SubcommandOptions NEW_OPTIONS{"new", option_lists::NEW};
inline constexpr SubcommandOptions CHECK_OPTIONS{"check", option_lists::CHECK};
inline constexpr SubcommandOptions REPAIR_OPTIONS{"repair", option_lists::REPAIR};
inline constexpr SubcommandOptions RM_OPTIONS{"rm", option_lists::RM};
inline constexpr SubcommandOptions CP_OPTIONS{"cp", option_lists::CP};
inline constexpr SubcommandOptions MV_OPTIONS{"mv", option_lists::ONE_NAME};
inline constexpr SubcommandOptions LOCK_OPTIONS{"lock", option_lists::ONE_NAME};
inline constexpr SubcommandOptions UNLOCK_OPTIONS{"unlock", option_lists::ONE_NAME};

inline constexpr SubcommandOptions EVERY_SUBCOMMAND[] = {
    LS_OPTIONS,     CAT_OPTIONS, GET_OPTIONS, PUT_OPTIONS, NEW_OPTIONS,  CHECK_OPTIONS,
    REPAIR_OPTIONS, RM_OPTIONS,  CP_OPTIONS,  MV_OPTIONS,  LOCK_OPTIONS, UNLOCK_OPTIONS};

// The options of agat itself, which any subcommand takes; --help and --version, asked of
// agat alone, are requests rather than options and are not listed.
inline constexpr SubcommandOptions GLOBAL_OPTIONS{"agat", option_lists::GLOBAL};

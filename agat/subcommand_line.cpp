/*
 * Parses a subcommand's arguments, checks the values of its options and translates them for the
 * code that reads volumes. parseSubcommand must come first: partOf, encodingOf and queryOf do not
 * report a bad value, they rely on its checks and fall back to a default or to nothing.
 */
#include "subcommand_line.h"

#include <cctype>
#include <charconv>

#include "host_files.h"
#include "streams.h"
#include "tool_context.h"

namespace {

// Takes exactly one letter in either case: "b" and "B" give the same code, "TB" gives nothing.
std::optional<FileTypeCode> typeCodeOf(const std::string& letter) {
    for (const FileTypeLetter& known : FILE_TYPE_LETTERS) {
        if (letter.size() == 1 &&
            std::toupper(static_cast<unsigned char>(letter[0])) == known.letter) {
            return known.code;
        }
    }
    return std::nullopt;
}

// A number from 1 written in decimal digits alone, as --entry takes it.
std::optional<unsigned> entryNumberOf(const std::string& text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
    unsigned number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The number must fill the whole text: "12" gives 12, while "3x" stops early, "0" is below the
    // range and a value too large for unsigned sets the error.
    if (error != std::errc() || stop != end || number == 0) return std::nullopt;
    return number;
}

bool asksForHelp(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        // After "--" the arguments are operands, so a file called --help can still be named.
        if (argument == "--") return false;
        if (argument == "--help" || argument == "-h") return true;
    }
    return false;
}

void expandFileOperands(HostFiles& host, CommandLine& line, FileOperands files) {
    const bool all =
        files == FileOperands::all || (files == FileOperands::imagesWithAll && line.has("--all"));
    std::vector<std::string> operands;
    for (std::size_t i = 0; i < line.operands.size(); ++i) {
        const std::string& operand = line.operands[i];
        // The first operand, the image, is expanded for every subcommand; later ones are expanded
        // only when they are PC files too, so a pattern meant for names on the volume stays as
        // typed. One operand can become several: an image pattern matching two files gives two.
        if (i == 0 || all) {
            const std::vector<std::string> paths = host.filesMatching(operand);
            operands.insert(operands.end(), paths.begin(), paths.end());
        } else {
            operands.push_back(operand);
        }
    }
    line.operands = std::move(operands);
}

}  // namespace

std::optional<CommandLine> parseSubcommand(ToolContext& tool,
                                           const std::vector<std::string>& arguments,
                                           const SubcommandOptions& options, FileOperands files,
                                           const char* help, const char* subcommand, int& status) {
    status = EXIT_DONE;
    // Looked for before parsing, so help is given even when the rest of the line is wrong, and
    // with the status EXIT_DONE.
    if (asksForHelp(arguments)) {
        tool.streams.out(help);
        return std::nullopt;
    }
    std::string problem;
    auto line = parseCommandLine(arguments, rulesOf(options), problem);
    if (line) {
        const auto part = line->value("--part");
        const auto fromPart = line->value("--from-part");
        const auto encoding = line->value("--encoding");
        const auto type = line->value("--type");
        const auto entry = line->value("--entry");
        // The first bad value found is the one reported, and a problem set here ends in the same
        // usage error as one from parseCommandLine.
        if (part && *part != "1" && *part != "2") {
            problem = "--part takes 1 or 2";
        } else if (fromPart && *fromPart != "1" && *fromPart != "2") {
            problem = "--from-part takes 1 or 2";
        } else if (encoding && *encoding != "utf-8" && *encoding != "cp866") {
            problem = "--encoding takes utf-8 or cp866";
        } else if (type && !typeCodeOf(*type)) {
            problem = "--type takes a type letter: T, A, B, S, P, K or D";
        } else if (entry && !entryNumberOf(*entry)) {
            problem = "--entry takes a number from 1";
        } else {
            // Patterns are expanded only once every value has passed.
            expandFileOperands(tool.files, *line, files);
            return line;
        }
    }
    status = tool.usageError(problem, subcommand);
    return std::nullopt;
}

unsigned partOf(const CommandLine& line) {
    // An absent option never equals "2", so the first part is the default; encodingOf falls back
    // to UTF-8 in the same way.
    return line.value("--part") == "2" ? 2 : 1;
}

TextEncoding encodingOf(const CommandLine& line) {
    return line.value("--encoding") == "cp866" ? TextEncoding::cp866 : TextEncoding::utf8;
}

OutputForm outputFormOf(const CommandLine& line) {
    return {line.has("--raw"), encodingOf(line), line.has("--crlf")};
}

NameQuery queryOf(const CommandLine& line, bool anyType) {
    NameQuery query;
    // Both anyType and --raw open the lookup to every type; otherwise only texts are found.
    query.textsOnly = !anyType && !line.has("--raw");
    if (const auto type = line.value("--type")) query.type = typeCodeOf(*type);
    query.patterns = !line.has("--exact");
    if (const auto entry = line.value("--entry")) query.entry = entryNumberOf(*entry);
    return query;
}

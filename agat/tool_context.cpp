#include "tool_context.h"

#include "command_line.h"
#include "run_error.h"
#include "streams.h"

void ToolContext::diagnose(const std::string& subject, const std::string& message) {
    streams.err("agat: " + subject + ": " + message + "\n");
}

int ToolContext::usageError(const std::string& problem, const char* subcommand) {
    streams.err("agat: " + problem + "\n");
    streams.err(std::string("Try 'agat ") + (subcommand ? std::string(subcommand) + " " : "") +
                "--help'.\n");
    return EXIT_USAGE;
}

bool asksForHelp(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") return false;
        if (argument == "--help" || argument == "-h") return true;
    }
    return false;
}

std::optional<unsigned> partOf(const CommandLine& line) {
    const auto part = line.value("--part");
    if (!part) return 1u;
    if (*part == "1" || *part == "2") return unsigned(part->front() - '0');
    return std::nullopt;
}

std::string damageText(const RunError& error) {
    const std::string detail =
        " (error " + std::to_string(error.code) + " at " + error.operation + ")";
    if (error.code == run_error_code::READ_FAILED) {
        return "damaged: a link names a sector past the end of the image" + detail;
    }
    if (error.code == run_error_code::WRITE_FAILED) return "cannot be written" + detail;
    return "cannot be read" + detail;
}

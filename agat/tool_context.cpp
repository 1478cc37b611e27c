#include "tool_context.h"

#include "command_line.h"
#include "progress_bar.h"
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

namespace {

bool asksForHelp(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") return false;
        if (argument == "--help" || argument == "-h") return true;
    }
    return false;
}

}  // namespace

std::optional<CommandLine> parseSubcommand(ToolContext& tool,
                                           const std::vector<std::string>& arguments,
                                           const OptionRules& rules, const char* help,
                                           const char* subcommand, int& status) {
    status = EXIT_DONE;
    if (asksForHelp(arguments)) {
        tool.streams.out(help);
        return std::nullopt;
    }
    std::string problem;
    auto line = parseCommandLine(arguments, rules, problem);
    if (line) {
        const auto part = line->value("--part");
        const auto encoding = line->value("--encoding");
        if (part && *part != "1" && *part != "2") {
            problem = "--part takes 1 or 2";
        } else if (encoding && *encoding != "utf-8" && *encoding != "cp866") {
            problem = "--encoding takes utf-8 or cp866";
        } else {
            return line;
        }
    }
    status = tool.usageError(problem, subcommand);
    return std::nullopt;
}

unsigned partOf(const CommandLine& line) {
    return line.value("--part") == "2" ? 2 : 1;
}

TextEncoding encodingOf(const CommandLine& line) {
    return line.value("--encoding") == "cp866" ? TextEncoding::cp866 : TextEncoding::utf8;
}

int forEachVolume(ToolContext& tool, const std::vector<std::string>& images, unsigned part,
                  const std::function<bool(const std::string& image, ImageVolume& volume)>& visit,
                  ProgressBar* progress) {
    int status = EXIT_DONE;
    std::size_t done = 0;
    for (const std::string& image : images) {
        std::string why;
        try {
            auto volume = openVolumeForReading(tool.files, image, part, why);
            if (!volume) {
                tool.diagnose(image, why);
                status = EXIT_REFUSED;
            } else if (!visit(image, *volume)) {
                status = EXIT_REFUSED;
            }
        } catch (const RunError& error) {
            tool.diagnose(image, damageText(error));
            status = EXIT_REFUSED;
        }
        ++done;
        if (progress) {
            progress->show(done, images.size(),
                           std::to_string(done) + "/" + std::to_string(images.size()) + " images");
        }
    }
    return status;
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

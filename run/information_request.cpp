/*
 * Answers a lone help or version argument on the console and returns status 0; an empty result
 * tells the caller to go on with its normal run.
 */
#include "information_request.h"

#include <string_view>

#include "console.h"

std::optional<int> answerInformationRequest(Console& console, const ProgramInformation& program,
                                            const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return std::nullopt;
    const std::string& asked = arguments[0];
    if (asked == "--version") {
        console.writeLine(std::string(program.name) + " " + AGAT_VERSION);
    } else if (asked == "--help" || asked == "-h") {
        std::string_view help = program.help;
        // Cuts one line at a time off the front; text after the last "\n" would not be written.
        for (std::size_t end; (end = help.find('\n')) != std::string_view::npos;) {
            console.writeLine(help.substr(0, end));
            help.remove_prefix(end + 1);
        }
    } else {
        return std::nullopt;
    }
    return 0;
}

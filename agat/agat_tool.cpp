#include "agat_tool.h"

#include <algorithm>
#include <optional>

#include "console_window.h"
#include "help_texts.h"
#include "streams.h"
#include "tool_context.h"

AgatTool::AgatTool(HostFiles& files, Streams& streams, HostEncoding terminal,
                   std::vector<std::string> arguments)
    : files_(files), streams_(streams), terminal_(terminal), arguments_(std::move(arguments)) {}

namespace {

// SECONDS as a whole or decimal number of seconds, in milliseconds; nothing when it is not.
std::optional<std::uint64_t> waitOf(const std::string& seconds) {
    const std::size_t dot = seconds.find('.');
    const std::string whole = seconds.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : seconds.substr(dot + 1);
    const auto digits = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || whole.size() > 9 || !digits(whole) || !digits(fraction)) {
        return std::nullopt;
    }
    std::uint64_t milliseconds = std::stoull(whole) * 1000;
    const std::string thousandths = (fraction + "000").substr(0, 3);
    return milliseconds + std::stoull(thousandths);
}

// Takes the global --wait SECONDS (or --wait=SECONDS) out of the arguments, before or after
// the subcommand, up to a "--"; false, with the problem said, when its value is no number.
bool takeWait(std::vector<std::string>& arguments, ToolContext& tool, std::string& problem) {
    for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--";) {
        const std::string& argument = arguments[i];
        const bool attached = argument.starts_with("--wait=");
        if (argument != "--wait" && !attached) {
            ++i;
            continue;
        }
        if (!attached && i + 1 == arguments.size()) {
            problem = "--wait needs a value";
            return false;
        }
        const std::string value = attached ? argument.substr(7) : arguments[i + 1];
        const auto wait = waitOf(value);
        if (!wait) {
            problem = "--wait takes a number of seconds, not " + value;
            return false;
        }
        tool.waitMilliseconds = *wait;
        arguments.erase(arguments.begin() + std::ptrdiff_t(i),
                        arguments.begin() + std::ptrdiff_t(i + (attached ? 1 : 2)));
    }
    return true;
}

// Takes the global --no-sync out of the arguments, before or after the subcommand, up to a
// "--": writers then make no barriers, for a script that syncs once itself.
void takeNoSync(std::vector<std::string>& arguments, ToolContext& tool) {
    const auto end = std::find(arguments.begin(), arguments.end(), "--");
    const auto kept = std::remove(arguments.begin(), end, "--no-sync");
    if (kept == end) return;
    tool.barriers = false;
    arguments.erase(kept, end);
}

}  // namespace

int AgatTool::run() {
    ToolContext tool{files_, streams_, terminal_};
    takeNoSync(arguments_, tool);
    std::string problem;
    const int status = takeWait(arguments_, tool, problem) ? runSubcommand(tool)
                                                           : tool.usageError(problem, nullptr);
    // A script takes status 0 for a whole result, so output that did not all arrive turns
    // it into a failure; a usage error or a refusal keeps its own status.
    const StreamsDelivery delivery = streams_.finish();
    if (delivery.outputLost) tool.diagnose("standard output", *delivery.outputLost);
    return delivery.complete() || status != EXIT_DONE ? status : EXIT_REFUSED;
}

int AgatTool::run(ConsoleWindow& window) {
    const int status = run();
    holdWindowUntilKey(window);
    return status;
}

int AgatTool::runSubcommand(ToolContext& tool) {
    if (arguments_.empty()) return tool.usageError("a subcommand is needed", nullptr);
    const std::string& subcommand = arguments_.front();
    const std::vector<std::string> rest(arguments_.begin() + 1, arguments_.end());
    if (subcommand == "--help" || subcommand == "-h") {
        streams_.out(AGAT_HELP);
        return EXIT_DONE;
    }
    if (subcommand == "--version") {
        streams_.out(std::string("agat ") + AGAT_VERSION + "\n");
        return EXIT_DONE;
    }
    if (subcommand == "ls") return listImages(tool, rest);
    if (subcommand == "cat") return catText(tool, rest);
    if (subcommand == "get") return getTexts(tool, rest);
    if (subcommand == "put") return putTexts(tool, rest);
    if (subcommand == "new") return newImage(tool, rest);
    if (subcommand == "check") return checkImages(tool, rest);
    if (subcommand == "repair") return repairImage(tool, rest);
    if (subcommand == "rm") return removeFiles(tool, rest);
    if (subcommand == "cp") return copyFiles(tool, rest);
    if (subcommand == "mv") return renameFile(tool, rest);
    if (subcommand == "lock") return lockFiles(tool, rest);
    if (subcommand == "unlock") return unlockFiles(tool, rest);
    return tool.usageError("no subcommand " + subcommand, nullptr);
}

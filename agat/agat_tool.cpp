#include "agat_tool.h"

#include "help_texts.h"
#include "streams.h"
#include "tool_context.h"

AgatTool::AgatTool(HostFiles& files, Streams& streams, HostEncoding terminal,
                   std::vector<std::string> arguments)
    : files_(files), streams_(streams), terminal_(terminal), arguments_(std::move(arguments)) {}

int AgatTool::run() {
    ToolContext tool{files_, streams_, terminal_};
    const int status = runSubcommand(tool);
    // A script takes status 0 for a whole result, so output that did not all arrive turns
    // it into a failure; a usage error or a refusal keeps its own status.
    const StreamsDelivery delivery = streams_.finish();
    if (delivery.outputLost) tool.diagnose("standard output", *delivery.outputLost);
    return delivery.complete() || status != EXIT_DONE ? status : EXIT_REFUSED;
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
    if (subcommand == "rm") return removeFiles(tool, rest);
    if (subcommand == "mv") return renameFile(tool, rest);
    if (subcommand == "lock") return lockFiles(tool, rest);
    if (subcommand == "unlock") return unlockFiles(tool, rest);
    return tool.usageError("no subcommand " + subcommand, nullptr);
}

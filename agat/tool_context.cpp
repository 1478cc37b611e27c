#include "tool_context.h"

#include "streams.h"

void ToolContext::diagnose(const std::string& subject, const std::string& message) {
    streams.err("agat: " + subject + ": " + message + "\n");
}

bool ToolContext::hold(DiskImage& image, const std::string& path, HoldKind kind) {
    const HoldOutcome outcome = image.hold(kind, waitMilliseconds);
    if (outcome == HoldOutcome::heldByAnother) {
        diagnose(path, "held by another program");
        return false;
    }
    if (outcome == HoldOutcome::unsupported && !saidNoHolds) {
        diagnose(path, "the file system gives no locks, so the image is used without holding it");
        saidNoHolds = true;
    }
    return true;
}

int ToolContext::usageError(const std::string& problem, const char* subcommand) {
    streams.err("agat: " + problem + "\n");
    streams.err(std::string("Try 'agat ") + (subcommand ? std::string(subcommand) + " " : "") +
                "--help'.\n");
    return EXIT_USAGE;
}

/*
 * Writes agat's diagnostics to standard error and keeps some of them from repeating. The warnings
 * about holds, flushes and image lengths leave a mark in the ToolContext once given, so they stay
 * single only while the whole run shares one context. A hold is asked for in up to two tries, with
 * a line about waiting between them.
 */
#include "tool_context.h"

#include <algorithm>

#include "read_words.h"
#include "streams.h"

void ToolContext::warnOfLength(const std::string& path, std::uint64_t bytes) {
    const std::string warning = imageLengthWarning(imageLengthOf(bytes), bytes);
    // The path is remembered only when there is a warning, and a path already in the set keeps it
    // from being said again.
    if (!warning.empty() && saidNoImageSize.insert(path).second) diagnose(path, warning);
}

void ToolContext::diagnose(const std::string& subject, const std::string& message) {
    streams.err("agat: " + subject + ": " + message + "\n");
}

namespace {

// How long a run waits for a hold before it says that it waits: a hold another run lets go
// of at once is not worth a line.
constexpr std::uint64_t SILENT_WAIT_MILLISECONDS = 1000;

HoldOutcome waitForHold(ToolContext& tool, DiskImage& image, const std::string& path,
                        HoldKind kind) {
    const std::uint64_t silent = std::min(tool.waitMilliseconds, SILENT_WAIT_MILLISECONDS);
    const HoldOutcome outcome = image.hold(kind, silent);
    // With the default 30000 ms the first try takes 1000 and the second the other 29000; a wait of
    // 1000 or less is spent silently in the first.
    if (outcome != HoldOutcome::heldByAnother || tool.waitMilliseconds <= silent) return outcome;
    tool.diagnose(path, "waiting for another program");
    return image.hold(kind, tool.waitMilliseconds - silent);
}

}  // namespace

bool ToolContext::hold(DiskImage& image, const std::string& path, HoldKind kind) {
    const HoldOutcome outcome = waitForHold(*this, image, path, kind);
    if (outcome == HoldOutcome::heldByAnother) {
        diagnose(path, "held by another program");
        return false;
    }
    // A file system without holds still ends in true, so the caller goes on unheld.
    if (outcome == HoldOutcome::unsupported && !saidNoHolds) {
        diagnose(path, "the file system gives no locks, so the image is used without holding it");
        saidNoHolds = true;
    }
    return true;
}

void ToolContext::finishWriting(Volume& volume, const std::string& path) {
    volume.close();
    // Asked after the close, whose last barrier may be the first to meet a medium without flush.
    if (volume.image().flushUnsupported() && !saidNoFlush) {
        diagnose(path, "the file system gives no flush, so a power cut may lose what was written");
        saidNoFlush = true;
    }
}

int ToolContext::usageError(const std::string& problem, const char* subcommand) {
    streams.err("agat: " + problem + "\n");
    streams.err(std::string("Try 'agat ") + (subcommand ? std::string(subcommand) + " " : "") +
                "--help'.\n");
    return EXIT_USAGE;
}

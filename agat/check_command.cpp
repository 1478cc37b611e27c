#include "help_texts.h"
#include "output_text.h"
#include "streams.h"
#include "tool_context.h"
#include "volume_damage.h"

int checkImages(ToolContext& tool, const std::vector<std::string>& arguments) {
    int status;
    const auto line =
        parseSubcommand(tool, arguments, {{"--part"}, {}}, CHECK_HELP, "check", status);
    if (!line) return status;
    if (line->operands.empty()) return tool.usageError("check needs an image", "check");
    return forEachVolume(
        tool, line->operands, partOf(*line), [&](const std::string& image, ImageVolume& volume) {
            const std::vector<std::string> findings = findDamage(volume.image, volume.vtoc);
            std::string report;
            for (const std::string& finding : findings) {
                report += image + ": " + shownName(tool.terminal, finding) + "\n";
            }
            tool.streams.out(report);
            return findings.empty();
        });
}

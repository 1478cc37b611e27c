#include "help_texts.h"
#include "shown_name.h"
#include "streams.h"
#include "tool_context.h"
#include "volume_damage.h"

int checkImages(ToolContext& tool, const std::vector<std::string>& arguments) {
    int status;
    const auto line = parseSubcommand(tool, arguments, {{"--part"}, {}}, FileOperands::all,
                                      CHECK_HELP, "check", status);
    if (!line) return status;
    if (line->operands.empty()) return tool.usageError("check needs an image", "check");
    const auto checkVolume = [&](const VolumeAt& at, Volume& volume) {
        std::vector<std::string> findings = findDamage(volume.vtoc(), volume.usage());
        if (!at.shortness.empty()) findings.insert(findings.begin(), at.shortness);
        std::string report;
        for (const std::string& finding : findings) {
            report += at.subject() + ": " + shownName(tool.terminal, finding) + "\n";
        }
        tool.streams.out(report);
        return findings.empty();
    };
    return forEachVolume(tool, line->operands, *line, true, checkVolume, nullptr, true);
}

#include "command_line.h"
#include "help_texts.h"
#include "output_text.h"
#include "read_volume.h"
#include "run_error.h"
#include "streams.h"
#include "tool_context.h"
#include "volume_damage.h"

int checkImages(ToolContext& tool, const std::vector<std::string>& arguments) {
    if (asksForHelp(arguments)) {
        tool.streams.out(CHECK_HELP);
        return EXIT_DONE;
    }
    std::string problem;
    const auto line = parseCommandLine(arguments, {{"--part"}, {}}, problem);
    if (!line) return tool.usageError(problem, "check");
    const auto part = partOf(*line);
    if (!part) return tool.usageError("--part takes 1 or 2", "check");
    if (line->operands.empty()) return tool.usageError("check needs an image", "check");
    int status = EXIT_DONE;
    for (const std::string& path : line->operands) {
        std::string why;
        try {
            auto volume = openVolumeForReading(tool.files, path, *part, why);
            if (!volume) {
                tool.diagnose(path, why);
                status = EXIT_REFUSED;
                continue;
            }
            std::string report;
            for (const std::string& finding : findDamage(volume->image, volume->vtoc)) {
                report += path + ": " + shownName(tool.terminal, finding) + "\n";
                status = EXIT_REFUSED;
            }
            tool.streams.out(report);
        } catch (const RunError& error) {
            tool.diagnose(path, damageText(error));
            status = EXIT_REFUSED;
        }
    }
    return status;
}

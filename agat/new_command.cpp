/*
 * Makes a blank image at the one path given, with an optional title. The title is checked before
 * the image is made, so a refused title creates nothing.
 */
#include <string>

#include "blank_image.h"
#include "blank_volume.h"
#include "command_line.h"
#include "help_texts.h"
#include "subcommand_frame.h"
#include "tool_context.h"
#include "unstorable_words.h"

int newImage(ToolContext& tool, const std::vector<std::string>& arguments) {
    const Subcommand blank{
        NEW_OPTIONS, FileOperands::image, NEW_HELP, {1, 1, "new needs one image"}};
    return runSubcommand(tool, arguments, blank, [&](const CommandLine& line) {
        // The title as typed, in the terminal's encoding.
        const bool utf8 = tool.terminal.isUtf8();
        const VolumeTitle title =
            volumeTitle(line.value("--title").value_or(""),
                        utf8 ? TextEncoding::utf8 : TextEncoding::cp866, line.has("--lossy"));
        // Tested apart from the other problems because it ends as a usage error; those are
        // reported one by one and end in EXIT_REFUSED.
        if (title.problem == VolumeTitle::Problem::tooLong) {
            return tool.usageError(titleTooLong(), "new");
        }
        if (title.problem != VolumeTitle::Problem::none) {
            for (const std::string& problem : titleProblems(title, utf8)) {
                tool.diagnose("--title", problem);
            }
            return EXIT_REFUSED;
        }
        // Any result but `made` is a refusal here, while `put --create` stops only at `failed`.
        return makeBlankImage(tool, line.operands.front(), title.agatCodes) == BlankImage::made
                   ? EXIT_DONE
                   : EXIT_REFUSED;
    });
}

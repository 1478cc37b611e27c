#include "entry_choice.h"
#include "help_texts.h"
#include "read_operations.h"
#include "streams.h"
#include "subcommand_frame.h"
#include "tool_context.h"

namespace {

// The files each name stands for, one after another; false when a name found nothing, and
// `usage` set when --entry had no place.
bool writeNamedFiles(ToolContext& tool, const CommandLine& line, const VolumeAt& at, Volume& volume,
                     int& usage) {
    OutputForm form = outputFormOf(line);
    // A console that is written characters is handed UTF-8 and shows it whatever its code
    // page, so the text reads the same in either encoding; code page 866 is for a file.
    if (tool.streams.outputIsConsole()) form.encoding = TextEncoding::utf8;
    bool allFound = true;
    const auto files =
        findChosenFiles(tool, volume, {at.image, at.part}, std::span(line.operands).subspan(1),
                        queryOf(line, false), at.subject(), "cat", allFound, usage);
    if (!files) return false;
    for (const StoredFile& file : *files) {
        const FileRead read = readFile(volume, file, form);
        // A fault ends the reading of the volume, as it would have ended any other step.
        if (read.fault) {
            tool.diagnose(at.subject(), damageText(*read.fault));
            return false;
        }
        tool.streams.out(read.content);
    }
    return allFound;
}

}  // namespace

int catText(ToolContext& tool, const std::vector<std::string>& arguments) {
    const Subcommand cat{CAT_OPTIONS,
                         FileOperands::image,
                         CAT_HELP,
                         {2, std::nullopt, "cat needs an image and a name", true}};
    return runSubcommand(tool, arguments, cat, [&](const CommandLine& line) {
        int usage = 0;
        const int status = forEachVolume(tool, {line.operands[0]}, line, false,
                                         [&](const VolumeAt& at, Volume& volume) {
                                             return writeNamedFiles(tool, line, at, volume, usage);
                                         });
        return usage != 0 ? usage : status;
    });
}

#include "help_texts.h"
#include "host_file_names.h"
#include "read_operations.h"
#include "read_words.h"
#include "streams.h"
#include "subcommand_frame.h"
#include "tool_context.h"
#include "volume_words.h"

namespace {

// "IMAGE: note: NOTE.TXT names 2 texts; agat rm --entry 1 IMAGE NOTE.TXT or --entry 2 removes
// one": the command a user would type to keep one of them.
std::string sharedNameNote(ToolContext& tool, const VolumeAt& at, const SharedName& shared) {
    const std::string name = shownName(tool.terminal, shared.cp866Name);
    const std::string part = at.part == 2 ? "--part 2 " : "";
    std::string note = at.subject() + ": note: " + name + " names " + std::to_string(shared.texts) +
                       " texts; agat rm " + part + "--entry 1 " + at.image + " " + name;
    for (unsigned k = 2; k <= shared.texts; ++k) {
        note += (k == shared.texts ? " or --entry " : ", --entry ") + std::to_string(k);
    }
    return note + " removes one\n";
}

// "IMAGE: note: NOTE.TXT: its parts come in unequal numbers, so no text is joined from them:
// ...; agat rm --entry 1 IMAGE NOTE.TXT0 or --entry 2 removes one NOTE.TXT0": a name with
// its digit takes one entry, whatever the rest.
std::string unequalPartsNote(ToolContext& tool, const VolumeAt& at, const UnequalParts& parts) {
    const std::string extra = shownName(tool.terminal, parts.extra);
    const std::string part = at.part == 2 ? "--part 2 " : "";
    std::string note = at.subject() + ": note: " +
                       shownName(tool.terminal, unequalPartsText(parts.cp866Name, parts.entries)) +
                       "; agat rm " + part + "--entry 1 " + at.image + " " + extra;
    for (unsigned k = 2; k <= parts.extraEntries; ++k) {
        note += (k == parts.extraEntries ? " or --entry " : ", --entry ") + std::to_string(k);
    }
    return note + " removes one " + extra + "\n";
}

}  // namespace

int checkImages(ToolContext& tool, const std::vector<std::string>& arguments) {
    const Subcommand check{
        CHECK_OPTIONS, FileOperands::all, CHECK_HELP, {1, std::nullopt, "check needs an image"}};
    return runSubcommand(tool, arguments, check, [&](const CommandLine& line) {
        // Findings of one cause make one line unless -v asks for a line a finding.
        const bool verbose = line.has("-v") || line.has("--verbose");
        const auto findingLine = [&](const VolumeAt& at, const std::string& cp866Words) {
            return at.subject() + ": " + shownName(tool.terminal, cp866Words) + "\n";
        };
        const auto checkOne = [&](const VolumeAt& at, Volume& volume) {
            const VolumeCheck check = checkVolume(volume, at.shortness);
            std::string report;
            if (!check.shortness.empty()) report += findingLine(at, check.shortness);
            if (verbose) {
                for (const Damage& damage : check.damage) {
                    report += findingLine(at, damageWords(damage, check.catalogIntact));
                }
            } else {
                for (const DamageGroup& group : check.groups) {
                    report += findingLine(at, damageGroupWords(group, check.catalogIntact));
                }
            }
            // Texts of one name are no damage: the importer makes them so. A note is said, but
            // the status stays that of the findings.
            for (const SharedName& shared : check.sharedNames) {
                report += sharedNameNote(tool, at, shared);
            }
            for (const UnequalParts& parts : check.unequalParts) {
                report += unequalPartsNote(tool, at, parts);
            }
            for (const FileHoles& holes : check.holes) {
                report +=
                    at.subject() + ": note: " + shownName(tool.terminal, holeNote(holes)) + "\n";
            }
            tool.streams.out(report);
            return check.sound();
        };
        // A volume cut before its table of contents has nothing more to check, and its cut is
        // a finding as a later cut is.
        const auto cutOne = [&](const VolumeAt& at) {
            tool.streams.out(findingLine(at, at.shortness));
        };
        return forEachVolume(tool, line.operands, line, true, checkOne, nullptr, cutOne);
    });
}

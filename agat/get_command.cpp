#include <array>
#include <map>

#include "command_line.h"
#include "entry_choice.h"
#include "help_texts.h"
#include "host_file_names.h"
#include "host_files.h"
#include "progress_bar.h"
#include "read_operations.h"
#include "read_words.h"
#include "streams.h"
#include "tool_context.h"

namespace {

// ".FIL" in Agat codes, added to an entry's name to name its container.
constexpr std::array<std::uint8_t, 4> FIL_SUFFIX = {0xAE, 0xC6, 0xC9, 0xCC};

struct GetOptions {
    OutputForm form;
    bool force;
    bool fil;  // each entry as a FIL container, NAME.FIL
};

// Writes `content` as the file at `path`, which appears only once it is whole; false, and
// reported against the file in the host's words, when it cannot be written or is refused.
bool writeWholeFile(ToolContext& tool, const std::string& path, std::string_view content,
                    bool force) {
    std::string why;
    const auto file = tool.files.createStagedFile(path, force, why);
    if (!file) {
        tool.diagnose(path, why + (force ? "" : " (--force replaces a file)"));
        return false;
    }
    if (file->write(content, why) && file->finish(why)) return true;
    tool.diagnose(path, why);
    return false;
}

// Writes the files read of one volume into `folder`; false when any could not be.
bool writeTexts(ToolContext& tool, const VolumeAt& at, const std::vector<OutputFile>& files,
                const std::string& folder, const GetOptions& options) {
    std::string why;
    if (!tool.files.makeFolders(folder, why)) {
        tool.diagnose(folder, why);
        return false;
    }
    bool allWritten = true;
    FileNamesInFolder names(tool.terminal);
    for (const OutputFile& file : files) {
        // A FIL is named after its entry with .FIL added, so the suffix counts in the name's
        // uniqueness as a file system sees it.
        std::vector<std::uint8_t> agatName = file.file.name;
        if (options.fil) agatName.insert(agatName.end(), FIL_SUFFIX.begin(), FIL_SUFFIX.end());
        const std::string name = names.of(agatName);
        if (file.read.fault) {
            tool.diagnose(at.subject(), tool.terminal.toHost(agatToCp866(file.file.name)) + ": " +
                                            damageText(*file.read.fault));
            allWritten = false;
        } else if (!writeWholeFile(tool, folder + "/" + name, file.read.content, options.force)) {
            allWritten = false;
        }
    }
    return allWritten;
}

// The files a get reads of one volume: those the names given stand for, or with --all every
// text (every file with --raw), what is left out said; false in `allFound` when any could
// not be had, and nothing with `usage` set when --entry had no place.
std::optional<std::vector<OutputFile>> filesRead(ToolContext& tool, const CommandLine& line,
                                                 Volume& volume, const VolumeAt& at,
                                                 const GetOptions& options, bool& allFound,
                                                 int& usage) {
    // FILs carry files of every type, named as rm names them.
    if (options.fil && line.has("--all")) return readAsFils(volume, groupFiles(volume.entries()));
    if (!line.has("--all")) {
        const auto files =
            findChosenFiles(tool, volume, {at.image, at.part}, std::span(line.operands).subspan(1),
                            queryOf(line, options.fil), at.subject(), "get", allFound, usage);
        if (!files) return std::nullopt;
        return options.fil ? readAsFils(volume, *files) : readAsFiles(volume, *files, options.form);
    }
    const OutputForm& form = options.form;
    AllTexts all = readAllTexts(volume, at.part, form);
    for (const SkippedText& skipped : all.skipped) {
        tool.diagnose(at.subject(), tool.terminal.toHost(skippedTextText(skipped)));
        allFound = false;
    }
    return std::move(all.files);
}

// Where each volume's files go: DIR, or DIR/IMAGE-NAME when there are several images (a/x.dsk
// and b/x.dsk to x and x~2), and the volume's own folder inside that (part2 for an image's
// second volume).
class TargetFolders {
  public:
    TargetFolders(std::string folder, bool severalImages)
        : folder_(std::move(folder)), severalImages_(severalImages) {}

    std::string of(const VolumeAt& at) {
        std::string target = folder_;
        if (severalImages_) {
            const auto [place, added] = byImage_.try_emplace(&at.image);
            if (added) place->second = names_.claim(imageStem(at.image));
            target += "/" + place->second;
        }
        const std::string inside = volumeFolder(at.part);
        return inside.empty() ? target : target + "/" + inside;
    }

  private:
    std::string folder_;
    bool severalImages_;
    std::map<const std::string*, std::string> byImage_;
    UniqueNames names_;
};

}  // namespace

int getTexts(ToolContext& tool, const std::vector<std::string>& arguments) {
    int status;
    const auto line = parseSubcommand(tool, arguments, GET_OPTIONS, FileOperands::imagesWithAll,
                                      GET_HELP, "get", status);
    if (!line) return status;
    const bool all = line->has("--all");
    if (line->operands.empty() || (!all && line->operands.size() < 2)) {
        return tool.usageError(all ? "get --all needs an image" : "get needs an image and a name",
                               "get");
    }
    if (const auto misplaced = entryOutOfPlace(*line, all ? 0 : line->operands.size() - 1)) {
        return tool.usageError(*misplaced, "get");
    }
    const bool fil = line->has("--fil");
    if (fil && (line->has("--raw") || line->has("--crlf") || line->value("--encoding"))) {
        return tool.usageError(
            "--fil gives the stored sectors as they are, without --raw, --crlf "
            "or --encoding",
            "get");
    }
    const GetOptions options{outputFormOf(*line), line->has("--force"), fil};
    const std::vector<std::string> images =
        all ? line->operands : std::vector<std::string>{line->operands.front()};
    TargetFolders folders(line->value("-o").value_or("."), images.size() > 1);
    ProgressBar progress(tool.streams);
    int usage = 0;
    status = forEachVolume(
        tool, images, *line, all,
        [&](const VolumeAt& at, Volume& volume) {
            bool allFound = true;
            const auto files = filesRead(tool, *line, volume, at, options, allFound, usage);
            const bool written =
                files && writeTexts(tool, at, *files, folders.of(at), options) && allFound;
            // Every file the catalog gives before its break is written; the break is named.
            return (!all || noCatalogBreak(tool, at, volume)) && written;
        },
        images.size() > 1 ? &progress : nullptr);
    return usage != 0 ? usage : status;
}

#include <map>

#include "command_line.h"
#include "entry_choice.h"
#include "file_content.h"
#include "help_texts.h"
#include "host_files.h"
#include "namesake_words.h"
#include "progress_bar.h"
#include "run_error.h"
#include "safe_file_name.h"
#include "streams.h"
#include "tool_context.h"
#include "unique_names.h"

namespace {

std::string stem(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name.empty() ? "_" : name;
}

struct GetOptions {
    OutputForm form;
    bool force;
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

// Writes the wanted files of one volume into `folder`; false when any could not be.
bool writeTexts(ToolContext& tool, const VolumeAt& at, Volume& volume,
                const std::vector<StoredFile>& wanted, const std::string& folder,
                const GetOptions& options) {
    std::string why;
    if (!tool.files.makeFolders(folder, why)) {
        tool.diagnose(folder, why);
        return false;
    }
    bool allWritten = true;
    UniqueNames names;
    for (const StoredFile& file : wanted) {
        const std::string path = folder + "/" + names.claim(safeFileName(tool.terminal, file.name));
        try {
            const std::string content = contentOf(volume, file, options.form);
            if (!writeWholeFile(tool, path, content, options.force)) allWritten = false;
        } catch (const RunError& error) {
            tool.diagnose(at.subject(),
                          tool.terminal.toHost(agatToCp866(file.name)) + ": " + damageText(error));
            allWritten = false;
        }
    }
    return allWritten;
}

// The files that get --all makes of the files of one volume. A name whose parts come in
// unequal numbers gives no text: each of its entries is written as a file of its own, and
// said, since the text is not given whole.
std::vector<StoredFile> allFiles(ToolContext& tool, std::vector<StoredFile> files,
                                 const VolumeAt& at, bool& allFound) {
    std::vector<StoredFile> wanted;
    for (StoredFile& file : files) {
        if (file.problem.empty()) {
            wanted.push_back(std::move(file));
            continue;
        }
        allFound = false;
        if (!file.unequalParts) {
            tool.diagnose(at.subject(), tool.terminal.toHost(file.problem));
            continue;
        }
        const std::vector<StoredFile> apart = entriesApart(file);
        tool.diagnose(at.subject(),
                      tool.terminal.toHost(unequalPartsReason(agatToCp866(file.name))) +
                          ", so each of its " + std::to_string(apart.size()) +
                          " entries is written as a file of its own");
        wanted.insert(wanted.end(), apart.begin(), apart.end());
    }
    return wanted;
}

// The files a get asks for from one volume: the names given, or with --all every text (every
// file with --raw); false in `allFound` when any could not be had, and nothing with `usage`
// set when --entry had no place.
std::optional<std::vector<StoredFile>> wantedFiles(ToolContext& tool, const CommandLine& line,
                                                   Volume& volume, const VolumeAt& at,
                                                   bool& allFound, int& usage) {
    if (!line.has("--all")) {
        return findChosenFiles(tool, volume, std::span(line.operands).subspan(1),
                               queryOf(line, false), at.subject(), "get", allFound, usage);
    }
    return allFiles(tool, line.has("--raw") ? groupFiles(volume.entries()) : volume.texts(), at,
                    allFound);
}

// Where each volume's files go: DIR, or DIR/IMAGE-NAME when there are several images (a/x.dsk
// and b/x.dsk to x and x~2), and a folder part2 inside that for an image's second volume.
class TargetFolders {
  public:
    TargetFolders(std::string folder, bool severalImages)
        : folder_(std::move(folder)), severalImages_(severalImages) {}

    std::string of(const VolumeAt& at) {
        std::string target = folder_;
        if (severalImages_) {
            const auto [place, added] = byImage_.try_emplace(&at.image);
            if (added) place->second = names_.claim(stem(at.image));
            target += "/" + place->second;
        }
        return at.part == 2 ? target + "/part2" : target;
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
    const GetOptions options{outputFormOf(*line), line->has("--force")};
    const std::vector<std::string> images =
        all ? line->operands : std::vector<std::string>{line->operands.front()};
    TargetFolders folders(line->value("-o").value_or("."), images.size() > 1);
    ProgressBar progress(tool.streams);
    int usage = 0;
    status = forEachVolume(
        tool, images, *line, all,
        [&](const VolumeAt& at, Volume& volume) {
            bool allFound = true;
            const auto wanted = wantedFiles(tool, *line, volume, at, allFound, usage);
            return wanted && writeTexts(tool, at, volume, *wanted, folders.of(at), options) &&
                   allFound;
        },
        images.size() > 1 ? &progress : nullptr);
    return usage != 0 ? usage : status;
}

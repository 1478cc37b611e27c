#include <algorithm>

#include "blank_image.h"
#include "command_line.h"
#include "file_name.h"
#include "file_to_store.h"
#include "help_texts.h"
#include "host_file_names.h"
#include "host_files.h"
#include "progress_bar.h"
#include "refusal_words.h"
#include "run_error.h"
#include "store_operation.h"
#include "subcommand_frame.h"
#include "tool_context.h"
#include "unstorable_words.h"

namespace {

// A display counts each file as this many steps, so that a long one moves the bar too.
constexpr std::uint64_t STEPS_PER_FILE = 1000;

// The texts on their way to the volume, each stored whole or not at all.
class Put {
  public:
    Put(ToolContext& tool, const std::string& image, VolumeChange& volume,
        const PutOptions& options, std::size_t files)
        : tool_(tool),
          imagePath_(image),
          volume_(volume),
          options_(options),
          files_(files),
          progress_(tool.streams) {}

    // False when the text was refused; a fault of the image ends the whole run.
    bool store(const FileToStore& text) {
        // Two PC names can shorten to one Agat name; the second would find the first on the
        // volume, and --replace would overwrite what this same run has just stored.
        const auto earlier = std::find_if(
            stored_.begin(), stored_.end(),
            [&](const FileToStore* s) { return isSameStoredName(s->name, text.name); });
        if (earlier != stored_.end()) {
            ++filesDone_;
            tool_.diagnose(imagePath_,
                           sameNameRefusal(text.path, shown(text.name), (*earlier)->path));
            return false;
        }
        const std::vector<std::uint8_t>& cp866 = text.cp866;
        const StoreRules rules{options_.replace, options_.force};
        const StoreResult result =
            text.type ? volume_.storeFile({text.name, *text.type, text.service, cp866}, rules)
                      : volume_.storeText(text.name, cp866, rules, [&](std::uint64_t consumed) {
                            showProgress(consumed, cp866.size());
                        });
        ++filesDone_;
        showProgress(0, 1);
        StoreResult said = result;
        said.other = shownName(tool_.terminal, result.other);
        const std::string refusal = storeRefusal(said, shown(text.name), text.path);
        if (refusal.empty()) {
            stored_.push_back(&text);
            return true;
        }
        tool_.diagnose(imagePath_, refusal);
        return false;
    }

  private:
    // Over several files or one of several parts: the files done, and `done` of `of` bytes
    // of the next.
    void showProgress(std::uint64_t done, std::uint64_t of) {
        if (files_ == 1 && of <= DATA_SECTORS_PER_PART * SECTOR_SIZE) return;
        const std::uint64_t steps = filesDone_ * STEPS_PER_FILE + done * STEPS_PER_FILE / of;
        progress_.show(steps, files_ * STEPS_PER_FILE,
                       std::to_string(filesDone_) + "/" + std::to_string(files_) + " files");
    }

    std::string shown(const std::vector<std::uint8_t>& name) const {
        return shownName(tool_.terminal, agatToCp866(name));
    }

    ToolContext& tool_;
    const std::string& imagePath_;
    VolumeChange& volume_;
    const PutOptions& options_;
    std::size_t files_;
    std::size_t filesDone_ = 0;
    std::vector<const FileToStore*> stored_;  // the texts this run has stored, in order
    ProgressBar progress_;
};

// What put does with its command line: the names and the options checked, every FILE read,
// then the texts stored, each whole or not at all.
int storeFiles(ToolContext& tool, const CommandLine& line) {
    int status = EXIT_DONE;
    const auto files = line.operands.begin() + 1;
    if (std::find(files, line.operands.end(), STANDARD_INPUT) != line.operands.end() &&
        !line.value("--as")) {
        return tool.usageError("- needs --as: standard input has no name to store under", "put");
    }
    // A shell's <(...) hands over /dev/fd/63, whose "63" names nothing.
    const auto unnamed = std::find_if(files, line.operands.end(), [](const std::string& path) {
        return isUnnamedStreamPath(path);
    });
    if (unnamed != line.operands.end() && !line.value("--as")) {
        return tool.usageError(unnamedStreamRefusal(*unnamed), "put");
    }
    if (line.has("--raw") != line.value("--type").has_value()) {
        return tool.usageError(
            "--raw and --type T go together: the bytes stored as they are, as a "
            "file of type T",
            "put");
    }
    if (line.has("--raw") && (line.value("--encoding") || line.has("--lossy"))) {
        return tool.usageError("--raw stores the bytes as they are, without --encoding or --lossy",
                               "put");
    }
    std::optional<std::uint16_t> address;
    if (const auto typed = line.value("--address")) {
        address = addressOf(*typed);
        if (!address) {
            return tool.usageError(
                "--address takes a load address: $0800, 0x0800 or 2048, at "
                "most $FFFF",
                "put");
        }
        if (!line.has("--raw") || queryOf(line, true).type != FILE_TYPE_BINARY) {
            return tool.usageError(
                "--address goes with --raw --type B: it adds a binary's load "
                "address and length",
                "put");
        }
    }
    PutOptions options{line.value("--encoding") ? std::optional(encodingOf(line)) : std::nullopt,
                       line.has("--lossy"),
                       line.has("--replace"),
                       line.has("--force"),
                       {},
                       line.has("--raw") ? queryOf(line, true).type : std::nullopt,
                       line.has("--text"),
                       address};
    if (const auto as = line.value("--as")) {
        if (line.operands.size() != 2) return tool.usageError("--as names one file", "put");
        const PreparedText ready = readyName(*as, hostEncoding(tool), options.lossy);
        if (ready.refusal != TextRefusal::none) {
            return tool.usageError(
                "--as " + *as + ": " + unstorableInName(ready, tool.terminal.isUtf8(), false),
                "put");
        }
        // The rest of a name's rules (its length, no "?", no line end) take it as typed, its
        // substitutes in.
        const std::string cp866(ready.cp866.begin(), ready.cp866.end());
        const StorableName name =
            storableName(tool.terminal, tool.terminal.toHostPlain(cp866), LONGEST_PART_NAME);
        if (!name.codes) return tool.usageError(nameRefusal(name, "--as", *as), "put");
        options.name = name.codes;
    }
    const std::vector<FileToStore> texts =
        readFilesToStore(tool, std::span(line.operands).subspan(1), options, status);
    const std::string& path = line.operands.front();
    std::string why;
    // An image another run makes meanwhile is stored into as if it had been there. It is made
    // even when every file was refused, so that a second try, --lossy say, finds it.
    if (line.has("--create") && !tool.files.openImageForReading(path, why) &&
        makeBlankImage(tool, path, {}, true) == BlankImage::failed) {
        return EXIT_REFUSED;
    }
    if (texts.empty()) return status;
    const int stored = changeVolume(tool, path, partOf(line), [&](VolumeChange& change) {
        Put put(tool, path, change, options, texts.size());
        int storedAll = EXIT_DONE;
        for (const FileToStore& text : texts) {
            if (!put.store(text)) storedAll = EXIT_REFUSED;
        }
        return storedAll;
    });
    return stored == EXIT_DONE ? status : stored;
}

}  // namespace

int putTexts(ToolContext& tool, const std::vector<std::string>& arguments) {
    const Subcommand put{PUT_OPTIONS,
                         FileOperands::all,
                         PUT_HELP,
                         {2, std::nullopt, "put needs an image and a file"}};
    return runSubcommand(tool, arguments, put,
                         [&](const CommandLine& line) { return storeFiles(tool, line); });
}

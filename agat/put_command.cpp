#include <algorithm>
#include <array>
#include <cctype>

#include "blank_image.h"
#include "charset.h"
#include "command_line.h"
#include "fil_container.h"
#include "file_name.h"
#include "file_part.h"
#include "help_texts.h"
#include "host_file_names.h"
#include "host_files.h"
#include "progress_bar.h"
#include "refusal_words.h"
#include "run_error.h"
#include "store_operation.h"
#include "subcommand_frame.h"
#include "text_writer.h"
#include "tool_context.h"
#include "ts_list.h"
#include "unstorable_report.h"
#include "unstorable_words.h"
#include "whole_input.h"

namespace {

// The encoding file names and typed names come in.
TextEncoding hostEncoding(const ToolContext& tool) {
    return tool.terminal.isUtf8() ? TextEncoding::utf8 : TextEncoding::cp866;
}

// The FILE that names standard input.
constexpr const char* STANDARD_INPUT = "-";

struct PutOptions {
    std::optional<TextEncoding> encoding;  // --encoding; without it, detected for each FILE
    bool lossy;
    bool replace;
    bool force;
    std::optional<std::vector<std::uint8_t>> name;  // --as, in catalog codes
    std::optional<FileTypeCode> rawType;            // --raw --type T: the bytes as they are
    bool asText;                                    // --text: a FILE.FIL stored as a text
    std::optional<std::uint16_t> address;           // --address: a binary's header added
};

// A load address as typed: $0800, 0x0800 or 2048; nothing when it is none of these or is past
// the 64 KB a binary's header can name.
std::optional<std::uint16_t> addressOf(const std::string& typed) {
    int base = 10;
    std::string digits = typed;
    if (digits.rfind("$", 0) == 0) {
        base = 16;
        digits.erase(0, 1);
    } else if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0) {
        base = 16;
        digits.erase(0, 2);
    }
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    unsigned long value = 0;
    for (char c : digits) {
        const int digit = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : (base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                                     ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                     : -1);
        if (digit < 0) return std::nullopt;
        value = value * unsigned(base) + unsigned(digit);
    }
    if (value > 0xFFFF) return std::nullopt;
    return std::uint16_t(value);
}

// A FILE read whole and made Agat text (or with --raw its bytes as they are), with the name
// it goes under.
struct FileToStore {
    std::string path;
    std::vector<std::uint8_t> name;
    std::vector<std::uint8_t> cp866;   // with --raw or from a FIL, the bytes to store
    std::optional<FileTypeCode> type;  // a file stored as it is: --raw's, or a FIL's
    std::array<std::uint8_t, FIL_SERVICE_LENGTH> service{};
};

// Whether a FILE is to be taken as a FIL container: its name ends in .fil, in any case.
bool isFilPath(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ending == ".fil";
}

// The file a FIL carries, or why it cannot be stored (said against the FILE): a length that
// is no header and whole sectors, a first list's sector offset that is not zero, no name.
// Service bytes of a file other than K are stored as zero, with a note.
std::optional<FileToStore> carriedFile(ToolContext& tool, const std::string& path,
                                       std::vector<std::uint8_t> bytes, const PutOptions& options) {
    if (bytes.size() <= FIL_HEADER_SIZE || (bytes.size() - FIL_HEADER_SIZE) % SECTOR_SIZE != 0) {
        tool.diagnose(path, std::to_string(bytes.size()) +
                                " bytes is no FIL: a 40-byte header and whole sectors of 256 "
                                "bytes (--text stores it as a text)");
        return std::nullopt;
    }
    // Bytes 5 and 6 of a first list, its sector offset, are bytes 32 and 33 of the header.
    const std::size_t offset = FIL_SERVICE + (TS_LIST_SECTOR_OFFSET - TS_LIST_SERVICE);
    if (bytes[offset] != 0 || bytes[offset + 1] != 0) {
        tool.diagnose(path,
                      "its header names a first list whose sector offset is not 0, so it "
                      "carries no whole file");
        return std::nullopt;
    }
    FileToStore file{path, {}, {}, bytes[FIL_TYPE], {}};
    std::copy_n(bytes.begin() + FIL_SERVICE, FIL_SERVICE_LENGTH, file.service.begin());
    const bool serviceUsed = typeWithoutLock(*file.type) == FILE_TYPE_K;
    if (!serviceUsed && std::any_of(file.service.begin(), file.service.end(),
                                    [](std::uint8_t b) { return b != 0; })) {
        file.service.fill(0);
        tool.diagnose(path, "note: the service bytes of a file of type " +
                                std::string(1, fileTypeLetter(typeWithoutLock(*file.type))) +
                                " are stored as 0, as Agat copiers expect them");
    }
    std::vector<std::uint8_t> name(bytes.begin() + FIL_NAME,
                                   bytes.begin() + FIL_NAME + FILE_NAME_LENGTH);
    while (!name.empty() && name.back() == NAME_FILLER) name.pop_back();
    file.name = options.name ? *options.name : name;
    if (file.name.empty()) {
        tool.diagnose(path, "its header holds no name; --as gives it one");
        return std::nullopt;
    }
    file.cp866.assign(bytes.begin() + FIL_HEADER_SIZE, bytes.end());
    return file;
}

// The file read to its end, whatever it is: a regular file, a pipe, a FIFO, a device, or
// standard input for "-"; nothing, the reason reported, when it cannot be stored.
std::optional<FileToStore> readFileToStore(ToolContext& tool, const std::string& path,
                                           const PutOptions& options) {
    std::string why;
    const auto input = path == STANDARD_INPUT ? tool.files.openStandardInput()
                                              : tool.files.openInputForReading(path, why);
    if (!input) {
        tool.diagnose(path, why);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    const WholeInput read = readWholeInput(*input, LONGEST_PC_TEXT, bytes);
    if (read != WholeInput::read) {
        tool.diagnose(path, read == WholeInput::tooLong ? "too long for an Agat volume"
                                                        : "cannot be read whole");
        return std::nullopt;
    }
    if (isFilPath(path) && !options.rawType && !options.asText) {
        return carriedFile(tool, path, std::move(bytes), options);
    }
    PreparedText text;
    if (options.address) {
        // The load address and the length, little-endian, before the bytes, as a binary holds
        // them.
        if (bytes.size() > 0xFFFF) {
            tool.diagnose(path, "longer than the 65,535 bytes a binary's header can count");
            return std::nullopt;
        }
        const std::uint8_t header[BINARY_HEADER_SIZE] = {
            std::uint8_t(*options.address & 0xFF), std::uint8_t(*options.address >> 8),
            std::uint8_t(bytes.size() & 0xFF), std::uint8_t(bytes.size() >> 8)};
        bytes.insert(bytes.begin(), std::begin(header), std::end(header));
    }
    if (options.rawType) {
        text.cp866 = std::move(bytes);
    } else {
        text = prepareText(bytes, options.encoding, options.lossy);
    }
    if (text.refusal == TextRefusal::unstorable) {
        reportUnstorable(tool, path, text);
        return std::nullopt;
    }
    if (options.name)
        return FileToStore{path, *options.name, std::move(text.cp866), options.rawType};
    NameFromPath name = nameFromPath(path, hostEncoding(tool), options.lossy);
    if (name.ready.refusal != TextRefusal::none) {
        tool.diagnose(path, unstorableInName(name.ready, tool.terminal.isUtf8(), true));
        return std::nullopt;
    }
    return FileToStore{path, std::move(name.catalogCodes), std::move(text.cp866), options.rawType};
}

// Every FILE, read before the image is held: a slow pipe keeps no other program waiting,
// and a FIFO is read even when the image then cannot be had.
std::vector<FileToStore> readFilesToStore(ToolContext& tool, std::span<const std::string> paths,
                                          const PutOptions& options, int& status) {
    std::vector<FileToStore> texts;
    for (const std::string& path : paths) {
        if (auto text = readFileToStore(tool, path, options)) {
            texts.push_back(std::move(*text));
        } else {
            status = EXIT_REFUSED;
        }
    }
    return texts;
}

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

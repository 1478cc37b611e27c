#include "tool_context.h"

#include <cctype>

#include "command_line.h"
#include "host_files.h"
#include "progress_bar.h"
#include "run_error.h"
#include "streams.h"

void ToolContext::diagnose(const std::string& subject, const std::string& message) {
    streams.err("agat: " + subject + ": " + message + "\n");
}

bool ToolContext::hold(DiskImage& image, const std::string& path, HoldKind kind) {
    const HoldOutcome outcome = image.hold(kind, waitMilliseconds);
    if (outcome == HoldOutcome::heldByAnother) {
        diagnose(path, "held by another program");
        return false;
    }
    if (outcome == HoldOutcome::unsupported && !saidNoHolds) {
        diagnose(path, "the file system gives no locks, so the image is used without holding it");
        saidNoHolds = true;
    }
    return true;
}

int ToolContext::usageError(const std::string& problem, const char* subcommand) {
    streams.err("agat: " + problem + "\n");
    streams.err(std::string("Try 'agat ") + (subcommand ? std::string(subcommand) + " " : "") +
                "--help'.\n");
    return EXIT_USAGE;
}

namespace {

std::optional<FileTypeCode> typeCodeOf(const std::string& letter) {
    for (const FileTypeLetter& known : FILE_TYPE_LETTERS) {
        if (letter.size() == 1 &&
            std::toupper(static_cast<unsigned char>(letter[0])) == known.letter) {
            return known.code;
        }
    }
    return std::nullopt;
}

bool asksForHelp(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") return false;
        if (argument == "--help" || argument == "-h") return true;
    }
    return false;
}

void expandFileOperands(HostFiles& host, CommandLine& line, FileOperands files) {
    const bool all =
        files == FileOperands::all || (files == FileOperands::imagesWithAll && line.has("--all"));
    std::vector<std::string> operands;
    for (std::size_t i = 0; i < line.operands.size(); ++i) {
        const std::string& operand = line.operands[i];
        if (i == 0 || all) {
            const std::vector<std::string> paths = host.filesMatching(operand);
            operands.insert(operands.end(), paths.begin(), paths.end());
        } else {
            operands.push_back(operand);
        }
    }
    line.operands = std::move(operands);
}

}  // namespace

std::optional<CommandLine> parseSubcommand(ToolContext& tool,
                                           const std::vector<std::string>& arguments,
                                           const OptionRules& rules, FileOperands files,
                                           const char* help, const char* subcommand, int& status) {
    status = EXIT_DONE;
    if (asksForHelp(arguments)) {
        tool.streams.out(help);
        return std::nullopt;
    }
    std::string problem;
    auto line = parseCommandLine(arguments, rules, problem);
    if (line) {
        const auto part = line->value("--part");
        const auto encoding = line->value("--encoding");
        const auto type = line->value("--type");
        if (part && *part != "1" && *part != "2") {
            problem = "--part takes 1 or 2";
        } else if (encoding && *encoding != "utf-8" && *encoding != "cp866") {
            problem = "--encoding takes utf-8 or cp866";
        } else if (type && !typeCodeOf(*type)) {
            problem = "--type takes a type letter: T, A, B, S, P, K or D";
        } else {
            expandFileOperands(tool.files, *line, files);
            return line;
        }
    }
    status = tool.usageError(problem, subcommand);
    return std::nullopt;
}

unsigned partOf(const CommandLine& line) {
    return line.value("--part") == "2" ? 2 : 1;
}

TextEncoding encodingOf(const CommandLine& line) {
    return line.value("--encoding") == "cp866" ? TextEncoding::cp866 : TextEncoding::utf8;
}

NameQuery queryOf(const CommandLine& line, bool anyType) {
    NameQuery query;
    query.textsOnly = !anyType && !line.has("--raw");
    if (const auto type = line.value("--type")) query.type = typeCodeOf(*type);
    query.patterns = !line.has("--exact");
    return query;
}

std::string VolumeAt::subject() const {
    return oneOfTwo ? image + " part " + std::to_string(part) : image;
}

namespace {

using VolumeVisit = std::function<bool(const VolumeAt& at, Volume& volume)>;

// A reader holds the image while it reads the volume, which the first read of it takes
// whole; the rest of the reading is of that copy.
bool visitVolume(ToolContext& tool, VolumeAt at, std::unique_ptr<SectorDevice> device,
                 const VolumeVisit& visit, bool readShort) {
    try {
        std::string why;
        DiskImage image(std::move(device));
        if (!tool.hold(image, at.image, HoldKind::shared)) return false;
        auto volume = openCheckedVolume(std::move(image), at.part, why, readShort);
        if (!volume) {
            tool.diagnose(at.image, why);
            return false;
        }
        volume->image().release();
        at.shortness = why;
        return visit(at, *volume);
    } catch (const RunError& error) {
        tool.diagnose(at.subject(), damageText(error));
        return false;
    }
}

std::unique_ptr<SectorDevice> openForReading(ToolContext& tool, const std::string& image) {
    std::string why;
    auto device = tool.files.openImageForReading(image, why);
    if (!device) tool.diagnose(image, why);
    return device;
}

// The volumes of one image: the one --part names, the first, or each the image holds. The
// image opened once serves the first, the second gets an opening of its own.
bool visitImage(ToolContext& tool, const std::string& image, const CommandLine& line,
                bool everyVolume, const VolumeVisit& visit, bool readShort) {
    auto device = openForReading(tool, image);
    if (!device) return false;
    const bool every = everyVolume && !line.value("--part");
    const bool two = every && volumesIn(device->recordCount()) == 2;
    bool allWell = visitVolume(tool, {image, every ? 1 : partOf(line), two, ""}, std::move(device),
                               visit, readShort);
    if (two) {
        device = openForReading(tool, image);
        allWell = device &&
                  visitVolume(tool, {image, 2, true, ""}, std::move(device), visit, readShort) &&
                  allWell;
    }
    return allWell;
}

}  // namespace

int forEachVolume(ToolContext& tool, const std::vector<std::string>& images,
                  const CommandLine& line, bool everyVolume,
                  const std::function<bool(const VolumeAt& at, Volume& volume)>& visit,
                  ProgressBar* progress, bool readShort) {
    int status = EXIT_DONE;
    std::size_t done = 0;
    for (const std::string& image : images) {
        if (!visitImage(tool, image, line, everyVolume, visit, readShort)) status = EXIT_REFUSED;
        ++done;
        if (progress) {
            progress->show(done, images.size(),
                           std::to_string(done) + "/" + std::to_string(images.size()) + " images");
        }
    }
    return status;
}

std::optional<Volume> openVolumeForWriting(ToolContext& tool, const std::string& path,
                                           unsigned part) {
    std::string why;
    auto device = tool.files.openImage(path);
    // The host's reason, unless the image can be read and only writing is refused.
    if (!device) {
        if (tool.files.openImageForReading(path, why)) why = "cannot be opened for writing";
        tool.diagnose(path, why);
        return std::nullopt;
    }
    DiskImage image(std::move(device));
    if (!tool.hold(image, path, HoldKind::exclusive)) return std::nullopt;
    auto volume = openCheckedVolume(std::move(image), part, why);
    if (!volume) tool.diagnose(path, why);
    return volume;
}

std::string damageText(const RunError& error) {
    if (!error.detail.empty()) return error.detail;
    if (error.code == run_error_code::READ_FAILED) return "cannot be read";
    if (error.code == run_error_code::WRITE_FAILED) return "cannot be written";
    return "cannot be read or written";
}

bool reportProblems(ToolContext& tool, const std::string& subject, const Lookup& lookup) {
    for (const std::string& problem : lookup.problems) {
        tool.diagnose(subject, tool.terminal.toHost(problem));
    }
    return lookup.problems.empty();
}

std::vector<StoredFile> findNamed(ToolContext& tool, Volume& volume,
                                  std::span<const std::string> names, const NameQuery& query,
                                  const std::string& subject, bool& allFound) {
    std::vector<StoredFile> files;
    for (const std::string& name : names) {
        const Lookup lookup = volume.find(tool.terminal.fromHost(name), query);
        allFound = reportProblems(tool, subject, lookup) && allFound;
        files.insert(files.end(), lookup.files.begin(), lookup.files.end());
    }
    return files;
}

#include <algorithm>
#include <cctype>
#include <set>

#include "catalog.h"
#include "command_line.h"
#include "file_part.h"
#include "help_texts.h"
#include "host_files.h"
#include "name_match.h"
#include "output_text.h"
#include "progress_bar.h"
#include "read_volume.h"
#include "run_error.h"
#include "streams.h"
#include "text_file.h"
#include "tool_context.h"

namespace {

// A text to write: the entries it is made of, and the Agat name it goes by.
struct Wanted {
    std::vector<const ListedEntry*> entries;
    std::vector<std::uint8_t> name;
};

// Characters no file name of any host may hold, or that would lead out of the folder.
bool unsafeInFileName(unsigned char c) {
    return c < 0x20 || c == 0x7F ||
           std::string_view("/\\:<>\"|?*").find(char(c)) != std::string_view::npos;
}

// The host file name of an Agat name: one name inside the folder whatever the name holds.
std::string safeFileName(const HostEncoding& encoding, std::span<const std::uint8_t> agatName) {
    std::string name = encoding.toHostPlain(agatToCp866(agatName));
    for (char& c : name) {
        if (unsafeInFileName(static_cast<unsigned char>(c))) c = '_';
    }
    // Windows drops trailing blanks and dots, and "." and ".." are folders.
    for (auto c = name.rbegin(); c != name.rend() && (*c == ' ' || *c == '.'); ++c) *c = '_';
    if (name.empty()) name = "_";
    return name;
}

// File names made unique within one folder, without regard to case, as a case-blind file
// system sees them: a second LETTER becomes LETTER~2.
class UniqueNames {
  public:
    std::string claim(const std::string& name) {
        for (unsigned copy = 1;; ++copy) {
            const std::string candidate = copy == 1 ? name : name + "~" + std::to_string(copy);
            std::string key = candidate;
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            if (taken_.insert(key).second) return candidate;
        }
    }

  private:
    std::set<std::string> taken_;
};

bool isText(const ListedEntry& entry) {
    return (entry.type & ~FILE_TYPE_LOCKED) == FILE_TYPE_TEXT;
}

std::vector<std::uint8_t> withoutPartDigit(const ListedEntry& part) {
    return std::vector<std::uint8_t>(part.name.begin(), part.name.end() - 1);
}

// Every text file of the catalog, the parts of a split text as one: a text entry whose name
// ends in a part digit belongs with the others of its name when part 0 is there.
std::vector<Wanted> allTexts(const std::vector<ListedEntry>& catalog,
                             std::vector<std::string>& problems) {
    std::vector<Wanted> texts;
    std::set<std::string> joined;  // the name keys of texts taken in parts
    for (const ListedEntry& entry : catalog) {
        if (!isText(entry)) continue;
        const bool inParts = !entry.name.empty() && entry.name.back() >= FIRST_PART_DIGIT;
        if (inParts) {
            const std::vector<std::uint8_t> base = withoutPartDigit(entry);
            const std::vector<std::uint8_t> key = nameKey(base);
            const std::string keyText(key.begin(), key.end());
            if (joined.count(keyText)) continue;  // a later part of a text already taken
            const NameMatch match = matchName(catalog, agatToCp866(base));
            const bool partZero = !matchName(catalog, agatToCp866(base) + '0').entries.empty();
            if (match.parts || (partZero && match.miss != NameMatch::Miss::none)) {
                joined.insert(keyText);
                if (match.parts) {
                    texts.push_back({match.entries, base});
                } else {
                    problems.push_back(match.problem);
                }
                continue;
            }
        }
        texts.push_back({{&entry}, entry.name});
    }
    return texts;
}

std::string stem(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name.empty() ? "_" : name;
}

struct GetOptions {
    TextEncoding encoding;
    bool crlf;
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

// Writes the wanted texts of one image into `folder`; false when any could not be.
bool writeTexts(ToolContext& tool, const std::string& image, ImageVolume& volume,
                const std::vector<Wanted>& wanted, const std::string& folder,
                const GetOptions& options) {
    std::string why;
    if (!tool.files.makeFolders(folder, why)) {
        tool.diagnose(folder, why);
        return false;
    }
    bool allWritten = true;
    UniqueNames names;
    for (const Wanted& text : wanted) {
        const std::string path = folder + "/" + names.claim(safeFileName(tool.terminal, text.name));
        try {
            std::string content;
            for (const ListedEntry* entry : text.entries) {
                forEachTextPiece(volume.image, entry->tsList, [&](auto piece) {
                    appendOutputText(piece, options.encoding, options.crlf, content);
                });
            }
            if (!writeWholeFile(tool, path, content, options.force)) allWritten = false;
        } catch (const RunError& error) {
            tool.diagnose(image,
                          tool.terminal.toHost(agatToCp866(text.name)) + ": " + damageText(error));
            allWritten = false;
        }
    }
    return allWritten;
}

// The texts a get asks for from one catalog: the names given, or with --all every text.
std::vector<Wanted> wantedTexts(ToolContext& tool, const CommandLine& line,
                                const std::vector<ListedEntry>& catalog,
                                std::vector<std::string>& problems) {
    if (line.has("--all")) return allTexts(catalog, problems);
    std::vector<Wanted> wanted;
    for (auto name = line.operands.begin() + 1; name != line.operands.end(); ++name) {
        const NameMatch match = matchName(catalog, tool.terminal.fromHost(*name));
        if (match.entries.empty()) {
            problems.push_back(match.problem);
            continue;
        }
        wanted.push_back({match.entries, match.parts ? withoutPartDigit(*match.entries.front())
                                                     : match.entries.front()->name});
    }
    return wanted;
}

}  // namespace

int getTexts(ToolContext& tool, const std::vector<std::string>& arguments) {
    int status;
    const auto line = parseSubcommand(
        tool, arguments, {{"--part", "--encoding", "-o"}, {"--all", "--crlf", "--force"}}, GET_HELP,
        "get", status);
    if (!line) return status;
    const bool all = line->has("--all");
    if (line->operands.empty() || (!all && line->operands.size() < 2)) {
        return tool.usageError(all ? "get --all needs an image" : "get needs an image and a name",
                               "get");
    }
    const GetOptions options{encodingOf(*line), line->has("--crlf"), line->has("--force")};
    const std::string folder = line->value("-o").value_or(".");
    const std::vector<std::string> images =
        all ? line->operands : std::vector<std::string>{line->operands.front()};
    UniqueNames folders;  // a/x.dsk and b/x.dsk go to x and x~2
    ProgressBar progress(tool.streams);
    return forEachVolume(
        tool, images, partOf(*line),
        [&](const std::string& image, ImageVolume& volume) {
            const std::vector<ListedEntry> catalog = catalogEntries(volume.image, volume.vtoc);
            std::vector<std::string> problems;
            const std::vector<Wanted> wanted = wantedTexts(tool, *line, catalog, problems);
            for (const std::string& problem : problems) {
                tool.diagnose(image, tool.terminal.toHost(problem));
            }
            const std::string target =
                images.size() > 1 ? folder + "/" + folders.claim(stem(image)) : folder;
            return writeTexts(tool, image, volume, wanted, target, options) && problems.empty();
        },
        images.size() > 1 ? &progress : nullptr);
}

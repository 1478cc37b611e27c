#include "page_image.h"

#include <functional>
#include <memory>

#include "catalog_screen.h"
#include "damage_text.h"
#include "file_name.h"
#include "host_encoding.h"
#include "image_bytes.h"
#include "refusal_words.h"
#include "run_error.h"
#include "safe_file_name.h"
#include "shown_name.h"
#include "storable_name.h"
#include "text_for_agat.h"
#include "unique_names.h"
#include "unstorable_text.h"
#include "utf8.h"
#include "volume.h"
#include "volume_damage.h"
#include "volume_title.h"

namespace {

// The page's names are typed and shown in UTF-8, as on a UTF-8 terminal.
const HostEncoding PAGE_TEXT = HostEncoding::utf8();

std::string shown(std::span<const std::uint8_t> agatName) {
    return shownName(PAGE_TEXT, agatToCp866(agatName));
}

// Where the catalog screen's rows of entries begin: after the heading, a blank row and the
// title.
constexpr unsigned FIRST_ENTRY_ROW = 3;
// The column left blank before an entry's type letter, where the Agat's DOS marks a locked
// entry with "*", and the letter's own column: the extractor's screen takes the type byte
// whole and shows a locked entry's as "?", where the page shows the lock mark and the type.
constexpr unsigned LOCK_MARK_COLUMN = 3;
constexpr unsigned TYPE_COLUMN = 4;

bool isWholeUtf8(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Decoded decoded = utf8::decodeFirst(text.substr(at));
        if (decoded.character == utf8::INVALID) return false;
        at += decoded.length;
    }
    return true;
}

class BlankTracks final : public BlankTrackWriter {
  public:
    explicit BlankTracks(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool writeZeroTrack(unsigned track, const TrackBuffer& zeros) override {
        return place(track, zeros);
    }
    bool writeCatalogTrack(const TrackBuffer& catalog) override {
        return place(CATALOG_TRACK, catalog);
    }

  private:
    bool place(unsigned track, const TrackBuffer& data) {
        const std::size_t at = std::size_t(track) * TRACK_SIZE;
        if (bytes_.size() < at + TRACK_SIZE) bytes_.resize(at + TRACK_SIZE);
        std::copy(data.begin(), data.end(), bytes_.begin() + at);
        return true;
    }
    std::vector<std::uint8_t>& bytes_;
};

}  // namespace

PageImage::PageImage(std::string name, std::vector<std::uint8_t> bytes)
    : name_(std::move(name)), bytes_(std::move(bytes)) {}

std::optional<PageImage> PageImage::blank(std::string name, const std::string& title, bool lossy,
                                          std::vector<PageMessage>& problems) {
    std::vector<std::string> said;
    const auto cp866 = volumeTitle(title, TextEncoding::utf8, lossy, true, said);
    if (cp866 && cp866->size() > LONGEST_TITLE) said.push_back(titleTooLong());
    for (std::string& problem : said) problems.push_back({"--title", std::move(problem)});
    if (!problems.empty()) return std::nullopt;
    PageImage image(std::move(name), {});
    BlankTracks tracks(image.bytes_);
    writeBlankVolume(tracks, titleCodes(*cp866), CatalogTrackOrder::inPlace);
    return image;
}

unsigned PageImage::volumes() const {
    return volumesIn(bytes_.size() / SECTOR_SIZE);
}

std::string PageImage::subject(unsigned part) const {
    return volumes() == 2 ? name_ + " part " + std::to_string(part) : name_;
}

void PageImage::withVolume(unsigned part, const std::string& faultSubject, bool readShort,
                           std::vector<PageMessage>& said, const VolumeWork& work) {
    try {
        std::string why;
        auto volume = openCheckedVolume(DiskImage(std::make_unique<ImageBytes>(bytes_)), part, why,
                                        readShort);
        if (!volume) {
            said.push_back({name_, why});
            return;
        }
        work(*volume, why);
    } catch (const RunError& error) {
        said.push_back({faultSubject, damageText(error)});
    }
}

namespace {

// File `file` of the volume, as the catalog numbers them, when it can be read whole;
// otherwise nothing, and why added to `said`.
std::optional<StoredFile> readableFile(Volume& volume, unsigned file, const std::string& subject,
                                       std::vector<PageMessage>& said) {
    std::vector<StoredFile> files = groupFiles(volume.entries());
    if (file >= files.size()) {
        said.push_back({subject, "the volume has no file " + std::to_string(file + 1)});
        return std::nullopt;
    }
    if (!files[file].problem.empty()) {
        said.push_back({subject, PAGE_TEXT.toHost(files[file].problem)});
        return std::nullopt;
    }
    return std::move(files[file]);
}

PageFile pageFile(const StoredFile& file) {
    return {shown(file.name), safeFileName(PAGE_TEXT, file.name), isTextEntry(file.entries.front()),
            file.split, PAGE_TEXT.toHost(file.problem)};
}

// The file each entry belongs to: every entry is in exactly one.
unsigned fileOf(const std::vector<StoredFile>& files, const ListedEntry& entry) {
    for (unsigned i = 0; i < files.size(); ++i) {
        for (const ListedEntry& part : files[i].entries) {
            if (part.slot == entry.slot) return i;
        }
    }
    return 0;
}

void markLocked(std::vector<std::vector<CellScreen::Cell>>& screen, unsigned row, char type) {
    if (row >= screen.size() || screen[row].size() <= TYPE_COLUMN) return;
    screen[row][LOCK_MARK_COLUMN].character = U'*';
    screen[row][TYPE_COLUMN].character = char32_t(type);
}

// The entries and files of the volume beside its screen, locked entries marked on it.
void listEntries(Volume& volume, PageCatalog& catalog) {
    const std::vector<ListedEntry> entries = volume.entries();
    const std::vector<StoredFile> files = groupFiles(entries);
    for (const StoredFile& file : files) catalog.files.push_back(pageFile(file));
    for (unsigned i = 0; i < entries.size(); ++i) {
        const ListedEntry& entry = entries[i];
        const unsigned row = FIRST_ENTRY_ROW + i;
        const char type = fileTypeLetter(entry.type & ~FILE_TYPE_LOCKED);
        if (isLocked(entry)) markLocked(catalog.screen, row, type);
        catalog.entries.push_back({shown(entry.name), type, isLocked(entry), entry.sectorCount,
                                   volume.storedLength(entry), row, fileOf(files, entry)});
    }
}

}  // namespace

PageCatalog PageImage::catalog(unsigned part) {
    PageCatalog catalog;
    withVolume(part, subject(part), false, catalog.problems, [&](Volume& volume, const auto&) {
        CellScreen screen;
        listCatalog(screen, volume.image(), volume.vtoc());
        catalog.screen = screen.rows();
        // The blank line the extractor writes after the free count ends its screen.
        while (!catalog.screen.empty() && catalog.screen.back().empty()) catalog.screen.pop_back();
        listEntries(volume, catalog);
        catalog.freeSectors = volume.vtoc().countFreeSectors();
    });
    if (!catalog.problems.empty()) catalog = PageCatalog{catalog.problems, {}, {}, {}, 0};
    return catalog;
}

PageContent PageImage::content(unsigned part, unsigned file, const OutputForm& form) {
    PageContent content;
    withVolume(part, name_, false, content.problems, [&](Volume& volume, const auto&) {
        const auto stored = readableFile(volume, file, name_, content.problems);
        if (!stored) return;
        const std::string bytes = contentOf(volume, *stored, form);
        content.bytes.assign(bytes.begin(), bytes.end());
    });
    return content;
}

PageOutputFiles PageImage::allTexts() {
    PageOutputFiles output;
    for (unsigned part = 1; part <= volumes(); ++part) {
        withVolume(part, subject(part), false, output.problems, [&](Volume& volume, const auto&) {
            const std::string folder = part == 2 ? "part2/" : "";
            UniqueNames names;
            for (const StoredFile& file : volume.texts()) {
                if (!file.problem.empty()) {
                    output.problems.push_back({subject(part), PAGE_TEXT.toHost(file.problem)});
                    continue;
                }
                const std::string text = contentOf(volume, file, OutputForm{});
                output.files.push_back({folder + names.claim(safeFileName(PAGE_TEXT, file.name)),
                                        {text.begin(), text.end()}});
            }
        });
    }
    return output;
}

std::vector<PageMessage> PageImage::check() {
    std::vector<PageMessage> said;
    for (unsigned part = 1; part <= volumes(); ++part) {
        withVolume(part, subject(part), true, said, [&](Volume& volume, const auto& shortness) {
            std::vector<std::string> findings = findDamage(volume.vtoc(), volume.usage());
            if (!shortness.empty()) findings.insert(findings.begin(), shortness);
            for (const std::string& finding : findings) {
                said.push_back({subject(part), shownName(PAGE_TEXT, finding)});
            }
        });
    }
    return said;
}

namespace {

// The input made Agat text as put makes it; nothing, with what it refuses, when it cannot
// be stored as it is, and `unstorable` set when that is for characters the Agat lacks.
std::optional<TextForAgat> agatTextOf(const PageTextInput& input, std::vector<PageMessage>& said,
                                      bool& unstorable) {
    if (input.bytes.size() > LONGEST_PC_TEXT) {
        said.push_back({input.path, "too long for an Agat volume"});
        return std::nullopt;
    }
    const TextEncoding encoding = input.encoding.value_or(
        isWholeUtf8(input.bytes) ? TextEncoding::utf8 : TextEncoding::cp866);
    TextForAgat text = textForAgat(input.bytes, encoding, input.lossy);
    if (text.unstorableCount == 0 || input.lossy) return text;
    for (const Unstorable& found : text.unstorable) {
        said.push_back({input.path, unstorableOnLine(found, true)});
    }
    said.push_back({input.path, unstorableTotal(text)});
    unstorable = true;
    return std::nullopt;
}

// The name a text is stored under: the one typed, or the one made from its path.
std::optional<std::vector<std::uint8_t>> storedName(const PageTextInput& input,
                                                    std::vector<PageMessage>& said) {
    if (input.storeAs.empty()) {
        return catalogNameCodes(agatNameFromPath(PAGE_TEXT.fromHost(input.path)));
    }
    std::string problem;
    auto name = storableName(PAGE_TEXT, input.storeAs, LONGEST_PART_NAME, "--as", problem);
    if (!name) said.push_back({"", problem});
    return name;
}

}  // namespace

PagePut PageImage::put(unsigned part, const PageTextInput& input) {
    PagePut put;
    const auto name = storedName(input, put.messages);
    if (!name) return put;
    const auto text = agatTextOf(input, put.messages, put.unstorable);
    if (!text) return put;
    withVolume(part, name_, false, put.messages, [&](Volume& volume, const auto&) {
        const std::string refusal = storeRefusal(
            volume.storeText(*name, text->cp866, input.replace), shown(*name), input.path);
        if (!refusal.empty()) put.messages.push_back({name_, refusal});
    });
    return put;
}

std::vector<PageMessage> PageImage::remove(unsigned part, unsigned file, bool force) {
    std::vector<PageMessage> said;
    withVolume(part, name_, false, said, [&](Volume& volume, const auto&) {
        const auto stored = readableFile(volume, file, name_, said);
        if (!stored) return;
        for (const std::string& locked : volume.remove({*stored}, force)) {
            said.push_back({name_, lockedAgainstRemoval(PAGE_TEXT.toHost(locked))});
        }
    });
    return said;
}

std::vector<PageMessage> PageImage::rename(unsigned part, unsigned file,
                                           const std::string& newName) {
    std::vector<PageMessage> said;
    withVolume(part, name_, false, said, [&](Volume& volume, const auto&) {
        const auto stored = readableFile(volume, file, name_, said);
        if (!stored) return;
        std::string problem;
        const std::size_t longest = stored->split ? LONGEST_PART_NAME : FILE_NAME_LENGTH;
        const auto name = storableName(PAGE_TEXT, newName, longest, "NEW", problem);
        if (!name) {
            said.push_back({name_, problem});
            return;
        }
        const std::string refusal =
            renameRefusal(volume.rename(*stored, *name), shown(stored->name), newName);
        if (!refusal.empty()) said.push_back({name_, refusal});
    });
    return said;
}

std::vector<PageMessage> PageImage::setLocked(unsigned part, unsigned file, bool locked) {
    std::vector<PageMessage> said;
    withVolume(part, name_, false, said, [&](Volume& volume, const auto&) {
        const auto stored = readableFile(volume, file, name_, said);
        if (stored) volume.setLocked({*stored}, locked);
    });
    return said;
}

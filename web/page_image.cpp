#include "page_image.h"

#include <memory>

#include "blank_tracks.h"
#include "damage_text.h"
#include "image_bytes.h"
#include "opening_problem.h"
#include "page_text.h"
#include "refusal_words.h"
#include "run_error.h"
#include "safe_file_name.h"
#include "storable_name.h"
#include "unique_names.h"
#include "volume.h"
#include "volume_damage.h"
#include "volume_opening.h"
#include "volume_title.h"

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
        // Bytes in memory, which no other program sees, so nothing is held.
        OpenedVolume opened = openVolume(
            DiskImage(std::make_unique<ImageBytes>(bytes_)),
            {part, std::nullopt, readShort ? ShortImage::readAsFar : ShortImage::refused});
        if (!opened.volume) {
            said.push_back({name_, openingProblem(opened)});
            return;
        }
        work(*opened.volume, openingProblem(opened));
    } catch (const RunError& error) {
        said.push_back({faultSubject, damageText(error)});
    }
}

void PageImage::changeVolume(unsigned part, std::vector<PageMessage>& said,
                             const VolumeWork& work) {
    withVolume(part, name_, false, said, [&](Volume& volume, const std::string& shortness) {
        if (!volume.catalogIntact()) {
            said.push_back({name_, damagedCatalogRefusal()});
            return;
        }
        work(volume, shortness);
    });
}

namespace {

// File `file` of the volume, as the catalog numbers them, when it can be read whole;
// otherwise nothing, and why added to `said`. Texts that share a name are files of their
// own, and the catalog gives each entry the number of the one it is a part of, so the row
// chosen reads, renames or deletes its own text, never a namesake.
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

}  // namespace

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

std::vector<PageMessage> PageImage::remove(unsigned part, unsigned file, bool force) {
    std::vector<PageMessage> said;
    changeVolume(part, said, [&](Volume& volume, const auto&) {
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
    changeVolume(part, said, [&](Volume& volume, const auto&) {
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
    changeVolume(part, said, [&](Volume& volume, const auto&) {
        const auto stored = readableFile(volume, file, name_, said);
        if (stored) volume.setLocked({*stored}, locked);
    });
    return said;
}

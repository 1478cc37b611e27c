#include "page_image.h"

#include <memory>

#include "blank_volume.h"
#include "change_operations.h"
#include "damage_text.h"
#include "image_bytes.h"
#include "opening_problem.h"
#include "page_change_words.h"
#include "page_text.h"
#include "run_error.h"
#include "safe_file_name.h"
#include "unique_names.h"
#include "volume.h"
#include "volume_damage.h"
#include "volume_opening.h"
#include "volume_title.h"

PageImage::PageImage(std::string name, std::vector<std::uint8_t> bytes)
    : name_(std::move(name)), bytes_(std::move(bytes)) {}

std::optional<PageImage> PageImage::blank(std::string name, const std::string& title, bool lossy,
                                          std::vector<PageMessage>& problems) {
    const VolumeTitle typed = volumeTitle(title, TextEncoding::utf8, lossy);
    for (std::string& problem : pageTitleProblems(typed)) {
        problems.push_back({PAGE_TITLE_SUBJECT, std::move(problem)});
    }
    if (!problems.empty()) return std::nullopt;
    return PageImage(std::move(name), blankVolumeBytes(typed.agatCodes));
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
            said.push_back({name_, pageDamagedCatalog()});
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
        for (const std::string& locked : removeFiles(volume, {*stored}, force).locked) {
            said.push_back({name_, pageLockedAgainstRemoval(PAGE_TEXT.toHost(locked))});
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
        const RenameResult renamed = renameFile(volume, *stored, PAGE_TEXT, newName);
        const std::string refusal = pageRenameRefusal(renamed, shown(stored->name), newName);
        if (!refusal.empty()) said.push_back({name_, refusal});
    });
    return said;
}

std::vector<PageMessage> PageImage::setLocked(unsigned part, unsigned file, bool locked) {
    std::vector<PageMessage> said;
    changeVolume(part, said, [&](Volume& volume, const auto&) {
        const auto stored = readableFile(volume, file, name_, said);
        if (stored) setLocks(volume, {*stored}, locked);
    });
    return said;
}

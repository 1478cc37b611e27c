/*
 * Carries out the page's operations on an image held in memory. Work on a volume goes through
 * withVolume, which opens the bytes anew for each call, hands the volume to a callback and turns a
 * failed opening or a thrown RunError into messages. Changes go through changeVolume on top of it,
 * which asks for a whole volume and a catalog that can be walked. Operations on one file then find
 * it by number with readableFile. No opened volume outlives its call: what lasts between calls is
 * the name, the bytes and the unsaved flag.
 */
#include "page_image.h"

#include <memory>

#include "blank_volume.h"
#include "file_name.h"
#include "host_file_names.h"
#include "memory_sector_device.h"
#include "page_change_words.h"
#include "page_read_words.h"
#include "page_text.h"
#include "read_operations.h"
#include "run_error.h"
#include "volume.h"
#include "volume_change.h"
#include "volume_opening.h"
#include "volume_words.h"

PageImage::PageImage(std::string name, std::vector<std::uint8_t> bytes)
    : name_(std::move(name)), bytes_(std::move(bytes)) {}

std::optional<PageImage> PageImage::blank(std::string name, const std::string& title, bool lossy,
                                          std::vector<PageMessage>& problems) {
    const VolumeTitle typed = volumeTitle(title, TextEncoding::utf8, lossy);
    for (std::string& problem : pageTitleProblems(typed)) {
        problems.push_back({PAGE_TITLE_SUBJECT, std::move(problem)});
    }
    // Tests the whole list, not just what the title added, so the caller has to pass an empty one:
    // a message already in it would also give nothing.
    if (!problems.empty()) return std::nullopt;
    return PageImage(std::move(name), blankVolumeBytes(typed.agatCodes));
}

unsigned PageImage::volumes() const {
    // The division drops a last piece shorter than a sector, so only whole sectors count;
    // lengthWarning below is given the exact byte count instead.
    return volumesIn(bytes_.size() / SECTOR_SIZE);
}

std::string PageImage::lengthWarning() const {
    return pageLengthWarning(imageLengthOf(bytes_.size()), bytes_.size());
}

std::string PageImage::subject(unsigned part) const {
    return volumeSubject(name_, part, volumes() == 2);
}

// `work` runs at most once and before this returns, so callers may capture their locals by
// reference, but must not keep the Volume. If it throws midway, what it has already put into those
// locals stays there.
void PageImage::withVolume(unsigned part, const std::string& faultSubject, bool readShort,
                           std::vector<PageMessage>& said, const VolumeWork& work) {
    try {
        // Bytes in memory, which no other program sees, so nothing is held.
        OpenedVolume opened = openVolume(
            DiskImage(std::make_unique<MemorySectorDevice>(bytes_, &unsaved_)),
            {part, std::nullopt, readShort ? ShortImage::readAsFar : ShortImage::refused});
        if (!opened.volume) {
            said.push_back({name_, openingProblem(opened)});
            return;
        }
        // With a volume opened, the same call no longer explains a failure: it gives the shortness
        // of the image, empty when there is none to tell.
        work(*opened.volume, openingProblem(opened));
    } catch (const RunError& error) {
        said.push_back({faultSubject, damageText(error)});
    }
}

void PageImage::changeVolume(unsigned part, std::vector<PageMessage>& said,
                             const ChangeWork& work) {
    // `false` refuses an image that is cut short: reading may go as far as the sectors reach, but
    // a change needs all of them.
    withVolume(part, name_, false, said, [&](Volume& volume, const std::string&) {
        auto change = volume.change();
        if (!change) {
            said.push_back({name_, pageDamagedCatalog()});
            return;
        }
        work(*change);
    });
}

namespace {

// File `file` of the volume, as the catalog numbers them, when it can be read whole;
// otherwise nothing, and why added to `said`.
std::optional<StoredFile> readableFile(Volume& volume, unsigned file, const std::string& subject,
                                       std::vector<PageMessage>& said) {
    // The problems are passed on whether or not a file came back; the result depends on the file
    // list alone. A number names one file, so the first is the one asked for.
    Lookup lookup = fileNumbered(volume, file);
    for (const LookupProblem& problem : lookup.problems) {
        said.push_back({subject, pageLookupText(problem)});
    }
    if (lookup.files.empty()) return std::nullopt;
    return std::move(lookup.files.front());
}

}  // namespace

PageContent PageImage::content(unsigned part, unsigned file, const OutputForm& form) {
    PageContent content;
    withVolume(part, name_, true, content.problems, [&](Volume& volume, const auto&) {
        const auto stored = readableFile(volume, file, name_, content.problems);
        if (!stored) return;
        const FileRead read = readFile(volume, *stored, form);
        // A fault leaves `bytes` empty whatever was read before it, so a damaged file is not
        // handed out as if it were whole.
        if (read.fault) {
            content.problems.push_back({name_, pageFaultText(*stored, *read.fault)});
            return;
        }
        content.bytes.assign(read.content.begin(), read.content.end());
    });
    return content;
}

PageOutputFiles PageImage::allTexts() {
    PageOutputFiles output;
    output.archiveName = imageStem(name_) + ".zip";
    for (unsigned part = 1; part <= volumes(); ++part) {
        // Each volume has its own withVolume, so one that cannot be opened or fails midway adds
        // its message and the loop goes on to the next, keeping the files already gathered.
        withVolume(part, subject(part), true, output.problems, [&](Volume& volume, const auto&) {
            const AllTexts all = readAllTexts(volume, part, OutputForm{});
            // A broken catalog is reported without stopping: the texts found before the break are
            // still given out.
            if (const auto fault = volume.catalogBreak()) {
                output.problems.push_back({subject(part), damageText(*fault)});
            }
            for (const SkippedText& skipped : all.skipped) {
                output.problems.push_back({subject(part), pageSkippedText(skipped)});
            }
            const std::string folder = all.folder.empty() ? "" : all.folder + "/";
            // Made anew for each volume, since each has its own folder: the same name can stand at
            // the top for the first and under "part2/" for the second.
            FileNamesInFolder names(PAGE_TEXT);
            for (const OutputFile& file : all.files) {
                // Asked for before the fault test, so a text that fails still passes through
                // `names` and the later ones are named as they would be had it been read.
                const std::string name = names.of(file.file.name);
                if (file.read.fault) {
                    output.problems.push_back(
                        {subject(part), pageFaultText(file.file, *file.read.fault)});
                    continue;
                }
                output.files.push_back(
                    {folder + name, {file.read.content.begin(), file.read.content.end()}});
            }
        });
    }
    return output;
}

PageCheck PageImage::check() {
    PageCheck said;
    for (unsigned part = 1; part <= volumes(); ++part) {
        withVolume(
            part, subject(part), true, said.findings,
            [&](Volume& volume, const std::string& shortness) {
                // The shortness goes in as an argument and is reported from the check's own
                // result, so checkVolume decides whether it is told.
                const VolumeCheck check = checkVolume(volume, shortness);
                if (!check.shortness.empty()) {
                    said.findings.push_back({subject(part), pageShortnessText(check.shortness)});
                }
                for (const DamageGroup& group : check.groups) {
                    said.findings.push_back({subject(part), pageGroupText(group)});
                }
                for (const SharedName& shared : check.sharedNames) {
                    said.notes.push_back({subject(part), pageSharedNameText(shared)});
                }
                for (const UnequalParts& parts : check.unequalParts) {
                    said.notes.push_back({subject(part), pageUnequalPartsNote(parts)});
                }
                for (const FileHoles& holes : check.holes) {
                    said.notes.push_back({subject(part), shownName(PAGE_TEXT, holeNote(holes))});
                }
            });
    }
    return said;
}

std::vector<PageMessage> PageImage::remove(unsigned part, unsigned file, bool force) {
    std::vector<PageMessage> said;
    changeVolume(part, said, [&](VolumeChange& change) {
        // Looked up in the change's own volume, so the number is resolved against the very catalog
        // about to be changed. The same `said` collects what stops the opening, the lookup and the
        // removal.
        const auto stored = readableFile(change.volume(), file, name_, said);
        if (!stored) return;
        for (const std::string& locked : change.remove({*stored}, force).locked) {
            said.push_back({name_, pageLockedAgainstRemoval(PAGE_TEXT.toHost(locked))});
        }
    });
    return said;
}

std::vector<PageMessage> PageImage::rename(unsigned part, unsigned file,
                                           const std::string& newName) {
    std::vector<PageMessage> said;
    changeVolume(part, said, [&](VolumeChange& change) {
        const auto stored = readableFile(change.volume(), file, name_, said);
        if (!stored) return;
        const RenameResult renamed = change.rename(*stored, PAGE_TEXT, newName);
        // The old name is worded as the catalog shows it and the new one as typed, since a refused
        // name may have no Agat form. An empty refusal means renamed and must add no message, as
        // callers take an empty list for success.
        const std::string refusal = pageRenameRefusal(renamed, shown(stored->name), newName);
        if (!refusal.empty()) said.push_back({name_, refusal});
    });
    return said;
}

std::vector<PageMessage> PageImage::setLocked(unsigned part, unsigned file, bool locked) {
    std::vector<PageMessage> said;
    changeVolume(part, said, [&](VolumeChange& change) {
        const auto stored = readableFile(change.volume(), file, name_, said);
        // Without a file nothing is changed, and readableFile has already said why.
        if (stored) change.setLocked({*stored}, locked);
    });
    return said;
}

#include "volume_access.h"

#include "host_files.h"
#include "other_volume.h"
#include "progress_bar.h"
#include "read_words.h"
#include "refusal_words.h"
#include "run_error.h"
#include "tool_context.h"
#include "volume_opening.h"
#include "volume_words.h"

std::string VolumeAt::subject() const {
    return volumeSubject(image, part, oneOfTwo);
}

namespace {

using VolumeVisit = std::function<bool(const VolumeAt& at, Volume& volume)>;

// agat's wait for a hold: as long as --wait says, saying so, and then what came of it (see
// ToolContext::hold), so that a refusal for a hold needs no more words.
HoldWait waitSaying(ToolContext& tool, const std::string& path) {
    return [&tool, &path](DiskImage& image, HoldKind kind) {
        return tool.hold(image, path, kind) ? HoldOutcome::held : HoldOutcome::heldByAnother;
    };
}

// What kept a volume from being opened, said against the image; nothing more to say of a
// hold the wait gave up on.
void reportUnopened(ToolContext& tool, const std::string& path, const OpenedVolume& opened) {
    if (opened.refusal != OpenedVolume::Refusal::heldByAnother) {
        tool.diagnose(path, openingProblem(opened));
    }
}

// A reader holds the image while it reads the volume, which the first read of it takes
// whole; the rest of the reading is of that copy. A volume cut short is read as far as it
// goes, what lies past the cut a fault of its own; a check says the cut as a finding, every
// other reader against the volume.
bool visitVolume(ToolContext& tool, VolumeAt at, std::unique_ptr<SectorDevice> device,
                 const VolumeVisit& visit, const CutVisit& cut) {
    try {
        OpenedVolume opened =
            openVolume(DiskImage(std::move(device)),
                       {at.part, ImageHold{HoldKind::shared, waitSaying(tool, at.image)},
                        ShortImage::readAsFar});
        if (!opened.volume && cut && opened.refusal == OpenedVolume::Refusal::tooShort) {
            at.shortness = openingProblem(opened);
            cut(at);
            return false;
        }
        if (!opened.volume) {
            reportUnopened(tool, at.image, opened);
            return false;
        }
        at.shortness = openingProblem(opened);
        if (!cut && !at.shortness.empty()) {
            tool.diagnose(at.image, at.shortness);  // which says the part
            visit(at, *opened.volume);
            return false;
        }
        return visit(at, *opened.volume);
    } catch (const RunError& error) {
        tool.diagnose(at.subject(), damageText(error));
        return false;
    }
}

std::unique_ptr<SectorDevice> openForReading(ToolContext& tool, const std::string& image) {
    std::string why;
    auto device = tool.files.openImageForReading(image, why);
    if (!device) {
        tool.diagnose(image, why);
    } else {
        tool.warnOfLength(image, device->byteLength());
    }
    return device;
}

// The volumes of one image: the one --part names, the first, or each the image holds. The
// image opened once serves the first, the second gets an opening of its own.
bool visitImage(ToolContext& tool, const std::string& image, const CommandLine& line,
                bool everyVolume, const VolumeVisit& visit, const CutVisit& cut) {
    auto device = openForReading(tool, image);
    if (!device) return false;
    const bool oneOfTwo = everyVolume && volumesIn(device->recordCount()) == 2;
    const bool both = oneOfTwo && !line.value("--part");
    bool allWell = visitVolume(tool, {image, both ? 1 : partOf(line), oneOfTwo, ""},
                               std::move(device), visit, cut);
    if (both) {
        device = openForReading(tool, image);
        allWell = device &&
                  visitVolume(tool, {image, 2, true, ""}, std::move(device), visit, cut) && allWell;
    }
    return allWell;
}

}  // namespace

bool readVolume(ToolContext& tool, const std::string& image, unsigned part,
                const std::function<bool(const VolumeAt& at, Volume& volume)>& visit) {
    auto device = openForReading(tool, image);
    const bool oneOfTwo = device && volumesIn(device->recordCount()) == 2;
    return device && visitVolume(tool, {image, part, oneOfTwo, ""}, std::move(device), visit, {});
}

int forEachVolume(ToolContext& tool, const std::vector<std::string>& images,
                  const CommandLine& line, bool everyVolume,
                  const std::function<bool(const VolumeAt& at, Volume& volume)>& visit,
                  ProgressBar* progress, const CutVisit& cut) {
    int status = EXIT_DONE;
    std::size_t done = 0;
    for (const std::string& image : images) {
        if (!visitImage(tool, image, line, everyVolume, visit, cut)) status = EXIT_REFUSED;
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
    tool.warnOfLength(path, device->byteLength());
    DiskImage image(std::move(device));
    image.setBarriers(tool.barriers);
    OpenedVolume opened = openVolume(
        std::move(image), {part, ImageHold{HoldKind::exclusive, waitSaying(tool, path)}});
    if (!opened.volume) reportUnopened(tool, path, opened);
    return std::move(opened.volume);
}

int changeVolume(ToolContext& tool, const std::string& path, unsigned part,
                 const std::function<int(VolumeChange& change)>& change) {
    return writeVolume(tool, path, part, [&](Volume& volume) {
        auto writable = volume.change();
        if (!writable) {
            tool.diagnose(path, damagedCatalogRefusal());
            return EXIT_REFUSED;
        }
        return change(*writable);
    });
}

int writeVolume(ToolContext& tool, const std::string& path, unsigned part,
                const std::function<int(Volume& volume)>& write) {
    try {
        auto volume = openVolumeForWriting(tool, path, part);
        if (!volume) return EXIT_REFUSED;
        const int status = write(*volume);
        tool.finishWriting(*volume, path);
        return status;
    } catch (const RunError& error) {
        tool.diagnose(path, damageText(error));
        return EXIT_REFUSED;
    }
}

bool noCatalogBreak(ToolContext& tool, const VolumeAt& at, const Volume& volume) {
    const auto fault = volume.catalogBreak();
    if (fault) tool.diagnose(at.subject(), damageText(*fault));
    return !fault;
}

bool reportProblems(ToolContext& tool, const std::string& subject, const Lookup& lookup) {
    for (const LookupProblem& problem : lookup.problems) {
        tool.diagnose(subject, tool.terminal.toHost(lookupProblemText(problem)));
    }
    return lookup.problems.empty();
}

namespace {

// Marks what the lookup found nothing of with the other part when the image's other volume
// has it. That volume is opened unheld: a reader's hold on the image was let go once its
// volume was read, a writer holds the image itself, and a hint is worth no wait. When it
// cannot be opened or read, there is no hint and nothing more to say.
void noteOtherPart(ToolContext& tool, const VolumePlace& place, Lookup& lookup,
                   const NameQuery& query) {
    if (!foundNothingOfAName(lookup)) return;
    std::string why;
    auto device = tool.files.openImageForReading(place.image, why);
    if (!device) return;
    const auto other = otherPartOf(device->recordCount(), place.part);
    if (!other) return;
    try {
        OpenedVolume opened = openVolume(DiskImage(std::move(device)), {*other, std::nullopt});
        if (opened.volume) noteOtherVolume(lookup, *opened.volume, *other, query);
    } catch (const RunError&) {
    }
}

}  // namespace

Lookup findOn(ToolContext& tool, Volume& volume, const VolumePlace& place, const std::string& name,
              const NameQuery& query) {
    Lookup lookup = volume.find(tool.terminal.fromHost(name), query);
    noteOtherPart(tool, place, lookup, query);
    return lookup;
}

std::vector<StoredFile> findNamed(ToolContext& tool, Volume& volume, const VolumePlace& place,
                                  std::span<const std::string> names, const NameQuery& query,
                                  const std::string& subject, bool& allFound) {
    std::vector<StoredFile> files;
    for (const std::string& name : names) {
        const Lookup lookup = findOn(tool, volume, place, name, query);
        allFound = reportProblems(tool, subject, lookup) && allFound;
        files.insert(files.end(), lookup.files.begin(), lookup.files.end());
    }
    return files;
}

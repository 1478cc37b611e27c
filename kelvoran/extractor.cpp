/*
 * Takes one run from its arguments to its exit status. A request for help or the version is
 * answered first; otherwise run opens the image, opens a volume on it, lists the catalog and
 * extracts one text through the same Volume, which it then closes. The console and the files are
 * held by reference, so both must outlive the Extractor.
 */
#include "extractor.h"

#include "catalog_screen.h"
#include "console.h"
#include "host_files.h"
#include "information_request.h"
#include "opening.h"
#include "text_extraction.h"

namespace {

constexpr std::size_t IMAGE_PATH_CHARACTERS = 255;

// The help has to end in a line end: answerInformationRequest writes only what stands before a
// "\n".
constexpr ProgramInformation KELVORAN = {
    "Kelvoran",
    "Usage: Kelvoran IMAGE [OUTPUT-PREFIX]\n"
    "       Kelvoran --help | -h | --version\n"
    "\n"
    "Shows the catalog of the Agat disk image IMAGE, asks for the name of a text file on it\n"
    "and writes the file to OUTPUT-PREFIX, the name and \".txt\", in code page 866 with CR LF\n"
    "line ends. OUTPUT-PREFIX goes in front of the file name as it stands: give a folder\n"
    "with its trailing slash. An image that holds two volumes asks which one to show.\n"
    "An image named --help is given as ./--help. See Kelvoran(1).\n",
};

}  // namespace

Extractor::Extractor(Console& console, HostFiles& files, std::vector<std::string> arguments)
    : console_(console), files_(files), arguments_(std::move(arguments)) {}

// Every refusal ends the run with status 0, as a normal end does: that is how these
// programs have always ended, and the scripts around them rely on it.
int Extractor::run() {
    if (const auto answered = answerInformationRequest(console_, KELVORAN, arguments_)) {
        return *answered;
    }
    writeBanner(console_);
    if (arguments_.empty()) {
        console_.writeLine(" USAGE: Kelvoran.exe  <file name of Disk>  <Output path>");
        return 0;
    }
    // The path is cut once, so the name reported on a failure is the one that was tried.
    const std::string imagePath(
        console_.hostEncoding().firstCharacters(arguments_[0], IMAGE_PATH_CHARACTERS));
    auto device = files_.openImage(imagePath);
    if (!device) {
        reportCannotOpen(console_, imagePath);
        return 0;
    }
    Volume volume = openVolume(console_, DiskImage(std::move(device)), HoldKind::shared);
    listCatalog(console_, volume);
    // With one argument the prefix is empty, and the output path starts with the file name itself.
    const std::string outputPrefix = arguments_.size() > 1 ? arguments_[1] : std::string();
    const ExtractOutcome outcome = extractText(console_, volume, files_, outputPrefix);
    volume.close();
    if (outcome == ExtractOutcome::notFound) console_.writeLine("\a File Not Found");
    return 0;
}

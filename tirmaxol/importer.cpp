#include "importer.h"

#include <memory>
#include <optional>
#include <vector>

#include "console.h"
#include "file_name.h"
#include "file_part.h"
#include "geometry.h"
#include "host_files.h"
#include "image_formatter.h"
#include "information_request.h"
#include "input_bytes.h"
#include "opening.h"
#include "progress.h"
#include "run_error.h"
#include "text_writer.h"
#include "volume_change.h"
#include "whole_input.h"

namespace {

// Paths are cut to this many characters, counted as characters.
constexpr std::size_t PATH_CHARACTERS = 79;

constexpr ProgramInformation TIRMAXOL = {
    "Tirmaxol",
    "Usage: Tirmaxol IMAGE TEXTFILE\n"
    "       Tirmaxol --help | -h | --version\n"
    "\n"
    "Stores the PC text file TEXTFILE (code page 866, any line ends) in the Agat disk image\n"
    "IMAGE as text files of at most 80 sectors each, named after TEXTFILE with a part digit:\n"
    "NAME0, NAME1, ... When IMAGE cannot be opened, offers to create it as a blank volume.\n"
    "A file named --help is given as ./--help. See Tirmaxol(1).\n",
};

// The text to import and its length. A regular file is read in blocks as the import goes.
// A stream is read whole first, since only its end tells its length, but no further than a
// length the space check is sure to refuse: a sector holds at most 256 bytes of text, and a
// text needs its list sectors besides, so one of `freeSectors` times 256 bytes never fits.
// An endless stream (/dev/zero) thus ends at once, with the volume's refusal.
class TextToImport {
  public:
    TextToImport(InputText& input, unsigned freeSectors) {
        if (input.isStream()) {
            std::optional<std::vector<std::uint8_t>> bytes =
                readStream(input, std::uint64_t(freeSectors) * SECTOR_SIZE);
            if (!bytes) throw RunError{run_error_code::READ_FAILED, "readFile"};
            streamed_ = std::move(*bytes);
            length_ = streamed_.size();
            source_ = std::make_unique<PcTextInMemory>(streamed_);
        } else {
            length_ = input.length();
            source_ = std::make_unique<InputBytes>(input, length_);
        }
    }

    std::uint64_t length() const { return length_; }
    PcTextSource& source() { return *source_; }

  private:
    std::vector<std::uint8_t> streamed_;
    std::uint64_t length_ = 0;
    std::unique_ptr<PcTextSource> source_;
};

}  // namespace

Importer::Importer(Console& console, HostFiles& files, std::vector<std::string> arguments)
    : console_(console), files_(files), arguments_(std::move(arguments)) {}

// Every refusal ends the run with status 0, as a normal end does: that is how these
// programs have always ended, and the scripts around them rely on it.
int Importer::run() {
    if (const auto answered = answerInformationRequest(console_, TIRMAXOL, arguments_)) {
        return *answered;
    }
    writeBanner(console_);
    if (arguments_.size() < 2) {
        console_.writeLine(" USAGE: Tirmaxol.exe  <file name of Disk>  <input file>");
        return 0;
    }
    const HostEncoding& host = console_.hostEncoding();
    const std::string inputPath(host.firstCharacters(arguments_[1], PATH_CHARACTERS));
    const auto input = files_.openInput(inputPath);
    if (!input) {
        reportCannotOpen(console_, inputPath);
        return 0;
    }
    const std::string agatName = agatNameFromPath(host.fromHost(inputPath));
    const std::string imagePath(host.firstCharacters(arguments_[0], PATH_CHARACTERS));
    auto image = openImageOrCreate(imagePath);
    if (!image) return 0;
    Volume volume = openVolume(console_, std::move(*image), HoldKind::exclusive);
    // A volume whose catalog the scan cannot vouch for is not written to: the importer says
    // it cannot open the image, as it says of one it cannot open at all.
    auto change = volume.change();
    if (!change) {
        reportCannotOpen(console_, imagePath);
        return 0;
    }
    const unsigned freeSectors = volume.allocatableSectors();
    TextToImport text(*input, freeSectors);
    const std::uint64_t inputLength = text.length();
    if (freeSectors < sectorsNeeded(inputLength)) {
        refuseForSpace(freeSectors);
        return 0;
    }
    console_.writeLine(" Processing...");
    const ImportResult result =
        change->importText(text.source(), catalogNameCodes(agatName), [&](std::uint64_t consumed) {
            writeProgress(console_, roundedPercent(consumed, inputLength));
        });
    // Parts stored before the catalog ran out were written too, so the close is checked then
    // as well.
    volume.close();
    reportImport(result, inputPath);
    return 0;
}

// Nothing when the run ends here: the user declined a new image, or formatting failed.
std::optional<DiskImage> Importer::openImageOrCreate(const std::string& imagePath) {
    if (auto device = files_.openImage(imagePath)) return DiskImage(std::move(device));
    reportCannotOpen(console_, imagePath);
    console_.write(" Create new file (Y/N)?");
    std::string answer;
    console_.readLine(answer);
    if (answer.empty() || (answer[0] != 'Y' && answer[0] != 'y')) return std::nullopt;
    FormatOutcome formatted = formatImage(console_, files_, imagePath);
    if (formatted == FormatOutcome::appeared) {
        // Another run made the image meanwhile: it is imported into as if it had been there
        // (a new image takes its path only once whole). A file that was there all along but
        // cannot be opened is a format error, as it always was.
        if (auto device = files_.openImage(imagePath)) return DiskImage(std::move(device));
        formatted = FormatOutcome::formatError;
    }
    if (formatted == FormatOutcome::formatError) {
        console_.writeLine("");
        console_.writeLine(" Format error");
        return std::nullopt;
    }
    // Should the new image not open, every later transfer reports error 103.
    DiskImage created(files_.openImage(imagePath));
    console_.writeLine("");
    return created;
}

void Importer::refuseForSpace(unsigned freeSectors) {
    console_.writeLine("\a Agat Disk Full");
    console_.writeLine(" You Have Only " + std::to_string(freeSectors) + " Free Blocks!  " +
                       std::to_string(freeSectors / 4) + "Kb.");
}

void Importer::reportImport(const ImportResult& result, const std::string& inputPath) {
    if (result.outcome == ImportOutcome::noFreeFilePart) {
        console_.writeLine("\a No Free File Part");
        return;
    }
    writeProgress(console_, 100);
    console_.writeLine("");
    console_.write(" File ");
    console_.writeHostText(inputPath);
    console_.writeLine(" Split to " + std::to_string(result.parts) + " parts");
}

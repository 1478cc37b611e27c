#include "importer.h"

#include "console.h"
#include "file_name.h"
#include "file_part.h"
#include "host_files.h"
#include "image_formatter.h"
#include "import_writer.h"

namespace {

// Paths are cut to this many characters, counted as characters.
constexpr std::size_t PATH_CHARACTERS = 79;

}  // namespace

Importer::Importer(Console& console, HostFiles& files, std::vector<std::string> arguments)
    : console_(console), files_(files), arguments_(std::move(arguments)), image_(nullptr) {}

Importer::~Importer() = default;

int Importer::run() {
    console_.writeLine("");
    console_.writeLine(" ");
    console_.writeLine("");
    if (arguments_.size() < 2) {
        console_.writeLine(" USAGE: Tirmaxol.exe  <file name of Disk>  <input file>");
        return 0;
    }
    const HostEncoding& host = console_.hostEncoding();
    const std::string inputPath(host.firstCharacters(arguments_[1], PATH_CHARACTERS));
    input_ = files_.openInput(inputPath);
    if (!input_) {
        console_.write("\a Can't opening file : ");
        console_.writeHostText(inputPath);
        console_.writeLine("");
        return 0;
    }
    const std::string agatName = agatNameFromPath(host.fromHost(inputPath));
    const std::string imagePath(host.firstCharacters(arguments_[0], PATH_CHARACTERS));
    if (!openImageOrCreate(imagePath)) return 0;
    chooseImagePart(image_, console_);
    vtoc_ = readVtoc(image_);
    const std::uint64_t inputLength = input_->length();
    const unsigned freeSectors = vtoc_.countFreeSectors();
    if (freeSectors < sectorsNeeded(inputLength)) {
        refuseForSpace(freeSectors);
        return 0;
    }
    console_.writeLine(" Processing...");
    return importText(console_,
                      {image_, vtoc_, *input_, inputLength, catalogNameCodes(agatName), inputPath});
}

// False when the run ends here: the user declined a new image, or formatting failed.
bool Importer::openImageOrCreate(const std::string& imagePath) {
    if (auto device = files_.openImage(imagePath)) {
        image_ = DiskImage(std::move(device));
        return true;
    }
    console_.write("\a Can't opening file : ");
    console_.writeHostText(imagePath);
    console_.writeLine("");
    console_.write(" Create new file (Y/N)?");
    std::string answer;
    console_.readLine(answer);
    if (answer.empty() || (answer[0] != 'Y' && answer[0] != 'y')) return false;
    if (!formatImage(console_, files_, imagePath)) return false;
    // Should the new image not open, every later transfer reports error 103.
    image_ = DiskImage(files_.openImage(imagePath));
    console_.writeLine("");
    return true;
}

void Importer::refuseForSpace(unsigned freeSectors) {
    console_.writeLine("\a Agat Disk Full");
    console_.writeLine(" You Have Only " + std::to_string(freeSectors) + " Free Blocks!  " +
                       std::to_string(freeSectors / 4) + "Kb.");
}

#include "extractor.h"

#include "catalog_screen.h"
#include "console.h"
#include "host_files.h"
#include "text_extraction.h"

namespace {

constexpr std::size_t IMAGE_PATH_CHARACTERS = 255;

}  // namespace

Extractor::Extractor(Console& console, HostFiles& files, std::vector<std::string> arguments)
    : console_(console), files_(files), arguments_(std::move(arguments)), image_(nullptr) {}

int Extractor::run() {
    console_.writeLine("");
    console_.writeLine(" ");
    console_.writeLine("");
    if (arguments_.empty()) {
        console_.writeLine(" USAGE: Kelvoran.exe  <file name of Disk>  <Output path>");
        return 0;
    }
    const std::string imagePath(
        console_.hostEncoding().firstCharacters(arguments_[0], IMAGE_PATH_CHARACTERS));
    auto device = files_.openImage(imagePath);
    if (!device) {
        console_.write("\a Can't opening file : ");
        console_.writeHostText(imagePath);
        console_.writeLine("");
        return 0;
    }
    image_ = DiskImage(std::move(device));
    chooseImagePart(image_, console_);
    vtoc_ = readVtoc(image_);
    listCatalog(console_, image_, vtoc_);
    const std::string outputPrefix = arguments_.size() > 1 ? arguments_[1] : std::string();
    return extractText(console_, image_, vtoc_, files_, outputPrefix);
}

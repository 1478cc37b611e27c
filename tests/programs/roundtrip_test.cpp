/*
 * Sends random texts through both programs and back: tirmaxol imports a text into a disk image,
 * kelvoran extracts it part by part, and the joined parts must equal what expectedExtraction
 * computes from the input alone. The volume is either blank or the one from partlyUsedVolume, so
 * new files must also fit beside old ones. The fixture's helper checks the volume between the two
 * programs and, at the end, that extraction left the image unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "cp866.h"
#include "expected_conversions.h"
#include "image_compare.h"
#include "process_runner.h"
#include "program_runners.h"
#include "temp_dir.h"
#include "volume_builder.h"
#include "volume_checker.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

enum class Kind { CrLfLines, LfLines, CrLines, AnyBytes };

// A random text of the given kind and length: lines of printable Latin and Cyrillic with
// one kind of line end, or every byte value at random.
Bytes randomText(Kind kind, std::size_t length, std::mt19937& random) {
    static const std::string alphabet = cp866FromUtf8("abc XYZ 019 .,!? абв эюя АБВ ЭЮЯ");
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> anyByte(0, 255), lineLength(0, 70);
    Bytes text;
    int untilLineEnd = lineLength(random);
    while (text.size() < length) {
        if (kind == Kind::AnyBytes) {
            text.push_back(std::uint8_t(anyByte(random)));
        } else if (untilLineEnd-- > 0) {
            text.push_back(std::uint8_t(alphabet[pick(random)]));
        } else {
            if (kind != Kind::LfLines) text.push_back('\r');
            if (kind != Kind::CrLines) text.push_back('\n');
            untilLineEnd = lineLength(random);
        }
    }
    // A CR LF begun at length - 1 makes the text one byte too long; the cut then leaves a lone CR
    // at the end, which expectedExtraction still counts as a full line end.
    text.resize(length);
    return text;
}

// What the extractor gives back: each line end as CR LF, every other byte through the
// importer's and then the extractor's conversion.
Bytes expectedExtraction(const Bytes& input) {
    Bytes out;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const std::uint8_t byte = input[i];
        // The LF of a CR LF adds nothing, since its CR has already given the line end: CR LF gives
        // one, LF CR gives two. An LF at index 0 has no byte before it to look at.
        if (byte == '\n' && i > 0 && input[i - 1] == '\r') continue;
        if (byte == '\r' || byte == '\n') {
            out.insert(out.end(), {'\r', '\n'});
        } else {
            out.push_back(EXPECTED_AGAT_TO_PC[EXPECTED_PC_TO_AGAT[byte]]);
        }
    }
    return out;
}

VolumeBuilder partlyUsedVolume() {
    VolumeBuilder builder;
    builder.title(agatCodes("USED"));
    builder.textFile(agatCodes("OLD"), Bytes(3000, 0xC1));
    builder.deletedEntry(agatCodes("GONE"));
    builder.entry(agatCodes("PROG"), 0x04, builder.allocate(), 1);
    builder.textFile(agatCodes("KEEP"), Bytes(700, 0xC2));
    return builder;
}

struct Import {
    std::string inputName;  // UTF-8 file name of the input
    std::string typedStem;  // the Agat name as typed at the extractor (UTF-8)
};

class RoundTrip : public testing::Test {
  protected:
    // Imports the text, checks the volume, then extracts every part with the real Kelvoran
    // and gives the parts' outputs one after another.
    Bytes importAndExtract(const Bytes& volume, const Bytes& text, const Import& names) {
        TempDir dir;
        const std::string image = dir.write("disk.dsk", volume);
        const std::string input = dir.write(names.inputName, text);
        const ProcessResult imported = tirmaxol({image, input});
        EXPECT_EQ(imported.exitStatus, 0) << imported.output;
        const Bytes after = readFileBytes(image);
        for (const std::string& problem : checkVolume(after)) ADD_FAILURE() << problem;
        // The last match is taken because the input's name is printed before it; 9 is the length
        // of "Split to ", and stoul stops at the blank after the number.
        const std::size_t parts =
            std::stoul(imported.output.substr(imported.output.rfind("Split to ") + 9));
        Bytes extracted;
        for (std::size_t part = 0; part < parts; ++part) {
            // A directory is listed in no set order, so each part gets a folder of its own and the
            // loop alone decides the order of the joined bytes.
            const std::string folder = dir.file("part" + std::to_string(part));
            makeFolder(folder);
            const std::string typed = names.typedStem + std::to_string(part) + "\n";
            const ProcessResult result = kelvoran({image, folder + "/"}, piped(typed));
            EXPECT_EQ(result.exitStatus, 0);
            for (const auto& file : std::filesystem::directory_iterator(folder)) {
                const Bytes bytes = readFileBytes(file.path().string());
                extracted.insert(extracted.end(), bytes.begin(), bytes.end());
            }
        }
        EXPECT_TRUE(sameImage(after, readFileBytes(image))) << "the extractor wrote to the image";
        return extracted;
    }
};

TEST_F(RoundTrip, TextsAroundSectorAndPartBoundariesComeBackConverted) {
    std::mt19937 random(1987);
    // The lengths sit on and beside multiples of 256 and of 20480, which is 80 sectors of 256
    // bytes; 61441 is three times 20480 plus one.
    const std::vector<std::size_t> lengths = {0,     1,     255,   256,   257,   511,  512,
                                              20479, 20480, 20481, 40960, 41000, 61441};
    const Bytes blank = VolumeBuilder().build();
    const Bytes used = partlyUsedVolume().build();
    // The typed names follow from the input names: Latin letters become capitals, Cyrillic letters
    // keep their case, and the long name is cut to eight characters and its extension to three.
    const std::vector<Import> names = {{"letter.txt", "LETTER.TXT"},
                                       {"Письмо.txt", "Письмо.TXT"},
                                       {"очень длинное имя.текст", "очень дл.тек"}};
    int round = 0;
    for (std::size_t length : lengths) {
        for (Kind kind : {Kind::CrLfLines, Kind::LfLines, Kind::CrLines, Kind::AnyBytes}) {
            const Bytes text = randomText(kind, length, random);
            const Bytes& volume = round % 2 ? used : blank;
            const Import& name = names[std::size_t(round) % names.size()];
            ++round;
            EXPECT_EQ(importAndExtract(volume, text, name), expectedExtraction(text))
                << length << " bytes of kind " << int(kind) << " as " << name.inputName;
        }
    }
}

TEST_F(RoundTrip, ALengthThatFillsTheVolumeExactlyStillComesBack) {
    std::mt19937 random(35);
    // 133120 bytes are 520 sectors of 256; with the file lists they take up the blank volume's 528
    // free sectors.
    const Bytes text = randomText(Kind::CrLfLines, 133120, random);
    EXPECT_EQ(importAndExtract(VolumeBuilder().build(), text, {"full.txt", "FULL.TXT"}),
              expectedExtraction(text));
}

}  // namespace

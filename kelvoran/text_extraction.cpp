#include "text_extraction.h"

#include <cstdint>
#include <span>
#include <vector>

#include "catalog_layout.h"
#include "charset.h"
#include "console.h"
#include "host_files.h"
#include "host_paths.h"
#include "progress.h"
#include "run_error.h"
#include "sector.h"
#include "text_decoding.h"
#include "volume.h"

namespace {

constexpr std::size_t OUTPUT_NAME_LENGTH = 8;
// Converted sectors are gathered into writes of this size: a small write per sector costs
// more than the whole conversion.
constexpr std::size_t OUTPUT_BLOCK_SIZE = 1 << 16;

// Collects the converted text and hands it to the output in large blocks.
class BlockedOutput {
  public:
    explicit BlockedOutput(TextOutput& output) : output_(output) {
        pending_.reserve(OUTPUT_BLOCK_SIZE + 2 * SECTOR_SIZE);
    }

    void add(std::string_view bytes) {
        pending_.insert(pending_.end(), bytes.begin(), bytes.end());
        if (pending_.size() >= OUTPUT_BLOCK_SIZE) flush();
    }
    void flush() {
        if (pending_.empty()) return;
        // Emptied even when the write fails, so that no byte is ever written twice.
        struct ClearOnExit {
            std::vector<char>& bytes;
            ~ClearOnExit() { bytes.clear(); }
        } clear{pending_};
        output_.write(std::string_view(pending_.data(), pending_.size()));
    }
    // When the run fails elsewhere, what was converted before still reaches the file; the
    // first fault is the one reported.
    void flushAfterFault() noexcept {
        try {
            flush();
        } catch (const RunError&) {
        }
    }

  private:
    TextOutput& output_;
    std::vector<char> pending_;
};

// The text as the PCs of its day read it: code page 866, lines ended by CR LF, the progress
// shown before each sector is read.
void convertText(Console& console, Volume& volume, const StoredFile& text, TextOutput& output) {
    BlockedOutput blocked(output);
    std::string converted;
    try {
        volume.readText(
            text,
            [&](std::span<const std::uint8_t> codes) {
                converted.clear();
                appendOutputText(codes, TextEncoding::cp866, true, converted);
                blocked.add(converted);
            },
            [&](std::uint64_t sector, std::uint64_t sectors) {
                writeProgress(console, roundedPercent(sector, sectors));
            });
    } catch (const RunError&) {
        blocked.flushAfterFault();
        throw;
    }
    blocked.flush();
}

}  // namespace

std::string makeOutputName(std::string_view typedName) {
    std::string name(typedName);
    // The name becomes one file name inside the output folder whatever is typed, so the
    // host's path separators never reach the file system.
    for (char& c : name) {
        if (c == '.' || isHostPathSeparator(c)) c = '_';
    }
    if (name.size() > OUTPUT_NAME_LENGTH) name.resize(OUTPUT_NAME_LENGTH);
    for (char& c : name) c = char(pcToLatinNameChar(std::uint8_t(c)));
    // Windows refuses the control characters and < > " | ? * in a name and opens a device
    // for CON, LPT1 and the like, so there these are made a file's name too.
    return hostFileName(std::move(name));
}

ExtractOutcome extractText(Console& console, Volume& volume, HostFiles& files,
                           std::string_view outputPrefix) {
    console.write(" Enter Agat file name:");
    std::string typed;
    console.readLine(typed);
    if (typed.size() > FILE_NAME_LENGTH) typed.resize(FILE_NAME_LENGTH);

    const auto text = volume.findCatalogEntry(typed);
    if (!text) return ExtractOutcome::notFound;
    const std::string outputPath = std::string(outputPrefix) +
                                   console.hostEncoding().toHostPlain(makeOutputName(typed)) +
                                   ".txt";
    const auto output = files.createOutput(outputPath);
    console.writeLine(" Processing...");
    console.writeLine("");

    convertText(console, volume, *text, *output);
    return ExtractOutcome::extracted;
}

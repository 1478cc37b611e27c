#include "fuzz_runs.h"

#include <algorithm>
#include <set>

#include "agat_tool.h"
#include "extractor.h"
#include "free_map_bits.h"
#include "importer.h"
#include "memory_files.h"
#include "recording_console.h"
#include "recording_streams.h"
#include "run_error.h"
#include "volume_checker.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A run ends by itself (status 0) or with a read past the end of the image (100); no
// other fault can come from image bytes or typed text.
std::string checkEnding(int status) {
    if (status == 0 || status == 100) return "";
    return "the run ended with " + std::to_string(status);
}

template <typename Run>
int statusOf(Run run) {
    try {
        return run();
    } catch (const RunError& error) {
        return error.code;
    }
}

bool freeInMap(const Bytes& image, std::size_t partOffset, std::uint64_t record) {
    return recordMarkedFree(image, partOffset, record);
}

// What an import on `before` did that it may not: empty when it wrote only what it may.
std::string importDamage(const Bytes& before, const MemoryDisk& disk, bool secondPart) {
    const bool twoVolumes = before.size() / 256 > 560;
    const std::size_t partOffset = twoVolumes && secondPart ? 560 : 0;
    // Every write goes to a sector that was free, or to one the run read: the table of
    // contents or a catalog sector.
    const std::set<std::uint64_t> read(disk.reads.begin(), disk.reads.end());
    for (std::uint64_t record : disk.writes) {
        if (!freeInMap(before, partOffset, record) && !read.count(record)) {
            return "write to record " + std::to_string(record) + ", neither free nor read";
        }
    }
    // Each write on its own, so that a run stopped after any of them harms nothing either.
    for (std::size_t i = 0; i < disk.writes.size(); ++i) {
        const std::string change = forbiddenChangeInWrite(
            before, disk.writes[i], disk.written[i].data(), partOffset ? 2 : 1);
        if (!change.empty()) return "write " + std::to_string(i + 1) + ": " + change;
    }
    const std::vector<std::string> changes =
        changesBeyondFreeSpace(before, disk.bytes, partOffset ? 2 : 1);
    return changes.empty() ? "" : changes.front();
}

}  // namespace

std::string fuzzExtraction(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return "";
    const std::string name(reinterpret_cast<const char*>(data) + 2,
                           std::min<std::size_t>(data[1] % 41, size - 2));
    MemoryDisk disk{Bytes(data + 2 + name.size(), data + size), {}, {}, 0, false, {}};
    MemoryFiles files(disk);
    RecordingConsole console({data[0] & 1 ? "2" : "1", name});
    const int status = statusOf([&] {
        return Extractor(console, files, {"disk.dsk", "out/"}).run();
    });
    if (!disk.writes.empty()) return "the extractor wrote to the image";
    return checkEnding(status);
}

std::string fuzzImport(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return "";
    const bool secondPart = data[0] & 1;
    const std::size_t inputLength = std::min<std::size_t>(data[1] | data[2] << 8, size - 3);
    const Bytes input(data + 3, data + 3 + inputLength);
    const Bytes before(data + 3 + inputLength, data + size);
    MemoryDisk disk{before, {}, {}, 0, false, {}};
    MemoryFiles files(disk, input);
    RecordingConsole console({secondPart ? "2" : "1"});
    const int status = statusOf([&] {
        return Importer(console, files, {"disk.dsk", "TEXT.TXT"}).run();
    });
    const std::string damage = importDamage(before, disk, secondPart);
    return damage.empty() ? checkEnding(status) : damage;
}

Bytes extractionInput(bool secondPart, const std::string& name, const Bytes& image) {
    Bytes input{std::uint8_t(secondPart), std::uint8_t(name.size())};
    input.insert(input.end(), name.begin(), name.end());
    input.insert(input.end(), image.begin(), image.end());
    return input;
}

Bytes importInput(bool secondPart, const Bytes& text, const Bytes& image) {
    Bytes input{std::uint8_t(secondPart), std::uint8_t(text.size() & 0xFF),
                std::uint8_t(text.size() >> 8)};
    input.insert(input.end(), text.begin(), text.end());
    input.insert(input.end(), image.begin(), image.end());
    return input;
}

std::string fuzzAgat(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return "";
    const std::uint8_t flags = data[0];
    MemoryDisk disk{Bytes(data + 1, data + size), {}, {}, 0, false, {}};
    MemoryFiles files(disk);
    const std::string part = flags & 1 ? "2" : "1";
    const std::vector<std::vector<std::string>> runs = {
        {"ls", "disk.dsk", "--part", part},
        {"ls", "--json", "disk.dsk", "--part", part},
        {"get", "--all", "disk.dsk", "--part", part, "-o", "out", "--encoding",
         flags & 4 ? "cp866" : "utf-8"},
        {"check", "disk.dsk", "--part", part},
        {"ls", "-l", "disk.dsk"},
        {"cat", "--raw", "disk.dsk", "*", "--part", part},
    };
    for (const auto& arguments : runs) {
        RecordingStreams streams;
        int status = -1;
        try {
            status = AgatTool(files, streams, HostEncoding::utf8(), arguments).run();
        } catch (const RunError& error) {
            return arguments[0] + " let a run-time error " + std::to_string(error.code) + " out";
        }
        // Damage is reported and refused; it is never a usage error or a crash.
        if (status != 0 && status != 1) {
            return arguments[0] + " ended with " + std::to_string(status);
        }
        // A refusal says why: a diagnostic, or check's findings.
        if (status == 1 && streams.error.empty() && streams.output.empty()) {
            return arguments[0] + " refused in silence";
        }
    }
    if (!disk.writes.empty()) return "agat wrote to the image";
    // The files go into out/, those of an image's second volume into out/part2/.
    for (const auto& [path, text] : files.outputs) {
        const std::size_t folder = path.rfind("out/part2/", 0) == 0 ? 10 : 4;
        if (path.rfind("out/", 0) != 0 || path.find('/', folder) != std::string::npos) {
            return "a file outside the folder: " + path;
        }
    }
    // put, last: whatever the image holds, it writes only where an import may.
    const Bytes before = disk.bytes;
    const std::string text = "\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0\r\n" + std::string(300, 'a');
    MemoryFiles putFiles(disk, Bytes(text.begin(), text.end()));
    RecordingStreams streams;
    const int status = statusOf([&] {
        return AgatTool(putFiles, streams, HostEncoding::utf8(),
                        {"put", "disk.dsk", "TEXT.TXT", "--lossy", "--part", part})
            .run();
    });
    if (status != 0 && status != 1) return "put ended with " + std::to_string(status);
    if (const std::string damage = importDamage(before, disk, flags & 1); !damage.empty()) {
        return damage;
    }
    // Then every file deleted, locked ones too: refused or done, never a crash.
    RecordingStreams removal;
    const int removed = statusOf([&] {
        return AgatTool(files, removal, HostEncoding::utf8(),
                        {"rm", "--force", "disk.dsk", "*", "--part", part})
            .run();
    });
    if (removed != 0 && removed != 1) return "rm ended with " + std::to_string(removed);
    return "";
}

Bytes agatInput(std::uint8_t flags, const Bytes& image) {
    Bytes input{flags};
    input.insert(input.end(), image.begin(), image.end());
    return input;
}

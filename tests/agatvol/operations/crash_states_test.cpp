// What a power cut in the middle of each writing operation can leave: every state the
// recorded writes allow (sampled where there are too many), each read as a user would read
// it. A file the operation did not touch reads as it was; the operation's own name reads as
// its old text, its new text, not at all, or as a text the check finds damage about; never
// another file's bytes, and never a wrong text on a volume the check calls sound.
#include "crash_states.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "change_of.h"
#include "file_part.h"
#include "host_encoding.h"
#include "image_offsets.h"
#include "memory_device.h"
#include "run_error.h"
#include "volume.h"
#include "volume_builder.h"
#include "volume_damage.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// So many states per operation and unit model, drawn with one seed: enough to reach every
// stretch between barriers, few enough for a run under sanitizers.
constexpr std::size_t STATE_BUDGET = 3000;
constexpr std::uint64_t SEED = 20261225;

// `length` capitals that move on a letter every 251 bytes, so that no two sectors of a text,
// nor of two texts begun at different letters, hold the same bytes.
Bytes letters(std::size_t length, char first) {
    Bytes text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(std::uint8_t('A' + (first - 'A' + i / 251) % 26));
    return text;
}

// The Agat codes a reader gives of plain capitals: bit 7 set.
Bytes agat(const Bytes& ascii) {
    Bytes codes;
    for (std::uint8_t c : ascii) codes.push_back(std::uint8_t(c | 0x80));
    return codes;
}

Bytes joined(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A file the operations never touch, with the Agat codes it reads as.
struct Kept {
    std::string name;
    Bytes text;
};

const std::vector<Kept>& keptFiles() {
    static const std::vector<Kept> kept{
        {"ALPHA", agat(letters(300, 'A'))},
        {"BETA", agat(joined(letters(500, 'B'), letters(200, 'K')))},
        {"GAMMA", agat(letters(40, 'G'))},
        {"DELTA", agat(letters(20, 'D'))},
        {"OMEGA", agat(letters(10, 'W'))},
    };
    return kept;
}

// The kept files, one of them split in two, and the catalog entries of `more` after them:
// six entries, so that a text of two parts added after them has part 0 in the first
// catalog sector, (17,15), and part 1 in the second.
VolumeBuilder keptVolume() {
    VolumeBuilder builder;
    builder.textFile(agatCodes("ALPHA"), agat(letters(300, 'A')));
    builder.textFile(agatCodes("BETA0"), agat(letters(500, 'B')));
    builder.textFile(agatCodes("GAMMA"), agat(letters(40, 'G')));
    builder.textFile(agatCodes("BETA1"), agat(letters(200, 'K')));
    builder.textFile(agatCodes("DELTA"), agat(letters(20, 'D')));
    builder.textFile(agatCodes("OMEGA"), agat(letters(10, 'W')));
    return builder;
}

Bytes volumeWith(const std::vector<std::pair<std::string, Bytes>>& more) {
    VolumeBuilder builder = keptVolume();
    for (const auto& [name, text] : more) builder.textFile(agatCodes(name), text);
    return builder.build();
}

Bytes onlyKept() {
    return volumeWith({});
}
// LONG as the importer splits a text: part 0 of 80 full sectors, with no end of text, so that a
// check can tell that it is followed by a part; part 1 ends the text.
const std::size_t FULL_PART = 80 * 256;
Bytes withLong() {
    VolumeBuilder builder = keptVolume();
    builder.file(agatCodes("LONG0"), 0x00, agat(letters(FULL_PART, 'L')));
    builder.textFile(agatCodes("LONG1"), agat(letters(300, 'S')));
    return builder.build();
}
Bytes withNote() {
    return volumeWith({{"NOTE0", agat(letters(600, 'O'))}, {"NOTE1", agat(letters(100, 'P'))}});
}
// One part, in the first catalog sector with the kept files: a replacement there switches in
// one catalog write.
Bytes withShortNote() {
    return volumeWith({{"NOTE0", agat(letters(600, 'O'))}});
}
// The kept files on a map that calls ALPHA's first data sector, (1,14), free and holds (20,0),
// which nothing uses, in use: what a repair mends.
Bytes withDamagedMap() {
    Bytes image = volumeWith({});
    image[freeMapByte({1, 14})] |= 0x40;  // track 1, sectors 15..8: (1,14) free
    image[freeMapByte({20, 0})] &= 0xFE;  // track 20, sectors 7..0: (20,0) in use
    return image;
}
const Bytes LONG_TEXT = agat(joined(letters(FULL_PART, 'L'), letters(300, 'S')));
const Bytes NOTE_TEXT = agat(joined(letters(600, 'O'), letters(100, 'P')));

// 41,000 bytes are 161 data sectors: parts of 80, 80 and 1.
const Bytes THREE_PARTS = letters(41000, 'T');
const Bytes ONE_PART = letters(900, 'N');

StoredFile theFile(Volume& volume, const std::string& name) {
    return volume.find(name, {}).files.at(0);
}

void store(Volume& volume, const std::string& name, const Bytes& text, bool replace) {
    const auto outcome =
        changeOf(volume).storeText(agatCodes(name), text, {replace, false}).outcome;
    ASSERT_EQ(outcome, StoreResult::Outcome::stored) << name;
}

// A name the operation changes, with the text it reads as before and after (none: it is
// not there).
struct Touched {
    std::string name;
    std::optional<Bytes> before;
    std::optional<Bytes> after;
    bool lockedAfter = false;  // every part of it; none is locked before
};

struct Operation {
    const char* what;
    Bytes (*image)();
    void (*run)(Volume&);
    std::vector<Touched> touched;
};

const Operation OPERATIONS[] = {
    {"put of 1 part",
     onlyKept,
     [](Volume& v) { store(v, "NEW", ONE_PART, false); },
     {{"NEW", std::nullopt, agat(ONE_PART)}}},
    {"put of 3 parts",
     onlyKept,
     [](Volume& v) { store(v, "NEW", THREE_PARTS, false); },
     {{"NEW", std::nullopt, agat(THREE_PARTS)}}},
    {"import of 3 parts",
     onlyKept,
     [](Volume& v) {
         PcTextInMemory text(THREE_PARTS);
         changeOf(v).importText(text, agatCodes("NEW"));
     },
     {{"NEW", std::nullopt, agat(THREE_PARTS)}}},
    {"put --replace",
     withNote,
     [](Volume& v) { store(v, "NOTE", ONE_PART, true); },
     {{"NOTE", NOTE_TEXT, agat(ONE_PART)}}},
    {"put --replace in one catalog sector",
     withShortNote,
     [](Volume& v) { store(v, "NOTE", ONE_PART, true); },
     {{"NOTE", agat(letters(600, 'O')), agat(ONE_PART)}}},
    {"rm of a split text",
     withLong,
     [](Volume& v) { EXPECT_TRUE(changeOf(v).remove({theFile(v, "LONG")}, false).locked.empty()); },
     {{"LONG", LONG_TEXT, std::nullopt}}},
    {"mv of a split text",
     withLong,
     [](Volume& v) {
         EXPECT_EQ(changeOf(v).rename(theFile(v, "LONG"), HostEncoding::utf8(), "SHORT").outcome,
                   RenameResult::Outcome::renamed);
     },
     {{"LONG", LONG_TEXT, std::nullopt}, {"SHORT", std::nullopt, LONG_TEXT}}},
    {"repair of a damaged map",
     withDamagedMap,
     [](Volume& v) { changeOf(v).repairFreeMap(false); },
     {}},
    {"lock of a split text",
     withLong,
     [](Volume& v) { changeOf(v).setLocked({theFile(v, "LONG")}, true); },
     {{"LONG", LONG_TEXT, LONG_TEXT, true}}},
};

Volume volumeOn(MemoryDisk& disk) {
    return Volume(DiskImage(std::make_unique<MemoryDevice>(disk)));
}

RecordedRun recordedRunOf(const Operation& operation) {
    const Bytes before = operation.image();
    MemoryDisk disk(before);
    Volume volume = volumeOn(disk);
    operation.run(volume);
    volume.close();
    return recordedRun(before, disk);
}

// What a name reads as: how many catalog entries have it (as a name or as part 0's), how
// many files it names and, when it names one that reads whole, that file's text and how
// many of its entries are locked.
struct NameRead {
    std::size_t entries = 0;
    std::size_t files = 0;
    std::optional<Bytes> text;
    std::size_t parts = 0;
    std::size_t lockedParts = 0;
};

// A lookup that finds no file may still have met texts of the name (two of them, or parts
// in unequal numbers): a name is not there when no entry has it nor its part 0's name. A
// later part left alone is no text of the name: no reader joins it to anything.
std::size_t entriesNamed(Volume& volume, const std::string& name) {
    std::size_t count = 0;
    for (const ListedEntry& entry : volume.entries()) {
        if (entry.name == agatCodes(name) || entry.name == agatCodes(name + "0")) ++count;
    }
    return count;
}

NameRead readName(Volume& volume, const std::string& name) {
    const Lookup lookup = volume.find(name, {});
    NameRead read{entriesNamed(volume, name), lookup.files.size(), std::nullopt};
    if (read.files != 1 || !lookup.files.front().problem.empty()) return read;
    Bytes text;
    try {
        volume.readText(lookup.files.front(), [&](std::span<const std::uint8_t> piece) {
            text.insert(text.end(), piece.begin(), piece.end());
        });
    } catch (const RunError&) {
        return read;  // a list that leads off the image: unreadable, not a text
    }
    read.text = std::move(text);
    for (const ListedEntry& entry : lookup.files.front().entries) {
        ++read.parts;
        if (isLocked(entry)) ++read.lockedParts;
    }
    return read;
}

struct Figures {
    std::size_t states = 0;
    std::size_t damaged = 0;      // the check has findings, or notes of unequal parts
    std::size_t wrongSilent = 0;  // a wrong text, or two texts of the name, the check silent
    std::size_t keptChanged = 0;  // an untouched file reads otherwise, or not at all
    std::size_t unrepaired = 0;   // repair left a finding of the map, or changed a text
    std::map<std::string, std::size_t> outcomes;  // "NAME outcome": states
};

// The outcome of one touched name in a state; empty when it is a wrong text.
std::string outcomeOf(const Touched& touched, const NameRead& read, bool damaged) {
    if (read.entries == 0) return "absent";
    const bool unlocked = read.lockedParts == 0;
    const bool locked = read.lockedParts == read.parts;
    const bool isOld = touched.before && read.text == touched.before;
    const bool isNew = touched.after && read.text == touched.after;
    if (isNew && (touched.lockedAfter ? locked : unlocked)) return "new";
    if (isOld && unlocked) return "old";
    // Its own bytes, some parts with the lock mark and some without: a lock cut short.
    if (isOld || isNew) return "partly locked";
    if (damaged) return "incomplete";
    return {};
}

// Whether the entries that a crash can leave are all that a repair of the map leaves for the
// check: a part without its part 0, a full part without the part after it, and later parts
// written past the catalog's end mark before part 0 took it, which only the user can settle (parts
// in unequal numbers are no finding); and whether every name reads after the repair as it read
// before.
bool repairedSound(Volume& volume, const Operation& operation) {
    std::vector<std::optional<Bytes>> before;
    for (const Kept& kept : keptFiles()) before.push_back(readName(volume, kept.name).text);
    for (const Touched& touched : operation.touched) {
        before.push_back(readName(volume, touched.name).text);
    }
    auto change = volume.change();
    if (!change) return false;
    change->repairFreeMap(false);
    for (const Damage& finding : findDamage(volume.vtoc(), volume.usage())) {
        if (finding.kind != DamageKind::partWithoutPartZero &&
            finding.kind != DamageKind::laterPartMissing &&
            finding.kind != DamageKind::pastCatalogEnd) {
            return false;
        }
    }
    std::size_t at = 0;
    for (const Kept& kept : keptFiles()) {
        if (readName(volume, kept.name).text != before[at++]) return false;
    }
    for (const Touched& touched : operation.touched) {
        if (readName(volume, touched.name).text != before[at++]) return false;
    }
    return true;
}

void checkState(const Bytes& image, const Operation& operation, Figures& figures) {
    ++figures.states;
    MemoryDisk disk(image);
    try {
        Volume volume = volumeOn(disk);
        // A name whose parts come in unequal numbers is a note, which says as much.
        const bool damaged = !findDamage(volume.vtoc(), volume.usage()).empty() ||
                             !unequalPartsOf(volume.usage()).empty();
        if (damaged) ++figures.damaged;
        bool keptChanged = false;
        for (const Kept& kept : keptFiles()) {
            const NameRead read = readName(volume, kept.name);
            if (read.files != 1 || read.text != kept.text) keptChanged = true;
        }
        if (keptChanged) ++figures.keptChanged;
        bool wrong = false;
        for (const Touched& touched : operation.touched) {
            const NameRead read = readName(volume, touched.name);
            std::string outcome = outcomeOf(touched, read, damaged);
            if (outcome.empty()) {
                wrong = true;
                // No text at all where entries of the name stand: the lookup refused it as
                // two texts of the name (or parts in unequal numbers), or its list is lost.
                outcome = read.text         ? "wrong, check silent"
                          : read.files == 1 ? "unreadable, check silent"
                                            : "two texts, check silent";
            }
            ++figures.outcomes[touched.name + " " + outcome];
        }
        if (wrong) ++figures.wrongSilent;
        if (!repairedSound(volume, operation)) ++figures.unrepaired;
    } catch (const RunError&) {
        // The volume itself could not be read: its untouched files are lost with it.
        ++figures.keptChanged;
        ++figures.outcomes["volume unreadable"];
    }
}

std::string report(const Operation& operation, CrashUnit unit, const Figures& figures) {
    std::ostringstream out;
    out << operation.what
        << (unit == CrashUnit::record ? ", 256-byte records: " : ", 4 KiB blocks: ")
        << figures.states << " states, " << figures.damaged << " damaged, " << figures.wrongSilent
        << " wrong text with check silent, " << figures.keptChanged << " untouched file changed, "
        << figures.unrepaired << " not made sound by repair;";
    for (const auto& [outcome, count] : figures.outcomes)
        out << " " << outcome << " " << count << ",";
    std::string text = out.str();
    text.pop_back();
    return text;
}

class CrashStates : public testing::TestWithParam<std::tuple<std::size_t, CrashUnit>> {};

// The run itself, cut nowhere, ends with every touched name as it should be on a sound
// volume: so the states below come from an operation that did its work.
TEST_P(CrashStates, AreOldNewAbsentOrFoundDamaged) {
    const Operation& operation = OPERATIONS[std::get<0>(GetParam())];
    const CrashUnit unit = std::get<1>(GetParam());
    const RecordedRun run = recordedRunOf(operation);
    ASSERT_FALSE(run.writes.empty());

    Figures last;
    checkState(finishedImage(run), operation, last);
    EXPECT_EQ(last.damaged, 0u);
    EXPECT_EQ(last.keptChanged, 0u);
    for (const Touched& touched : operation.touched) {
        EXPECT_EQ(last.outcomes[touched.name + (touched.after ? " new" : " absent")], 1u)
            << touched.name;
    }

    Figures figures;
    forEachCrashState(run, unit, STATE_BUDGET, SEED,
                      [&](const Bytes& image) { checkState(image, operation, figures); });
    const std::string figuresText = report(operation, unit, figures);
    std::cout << figuresText << "\n";
    RecordProperty("figures", figuresText);
    EXPECT_EQ(figures.keptChanged, 0u) << figuresText;
    EXPECT_EQ(figures.unrepaired, 0u) << figuresText;
    EXPECT_EQ(figures.wrongSilent, 0u) << figuresText;
}

std::string caseName(const testing::TestParamInfo<CrashStates::ParamType>& info) {
    std::string name;
    for (char c : std::string(OPERATIONS[std::get<0>(info.param)].what)) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    }
    return name + (std::get<1>(info.param) == CrashUnit::record ? "Records" : "Blocks");
}

INSTANTIATE_TEST_SUITE_P(EachOperation, CrashStates,
                         testing::Combine(testing::Range<std::size_t>(0, std::size(OPERATIONS)),
                                          testing::Values(CrashUnit::record, CrashUnit::block)),
                         caseName);

}  // namespace

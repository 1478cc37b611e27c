// Names as users type them: letters match without their case, Cyrillic as Latin, and the
// Cyrillic capitals the Agat stores as Latin ones match every way they can be typed; the
// extractor's own lookup stays byte for byte.
#include "name_key.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "file_lookup.h"
#include "memory_image.h"
#include "memory_sector_device.h"
#include "other_volume.h"
#include "volume.h"
#include "volume_builder.h"
#include "volume_opening.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stored names, code by code. The importer stores small letters at their Cyrillic codes
// and capitals shaped like Latin ones at the Latin capital's code; the Agat's own DOS can
// store every capital at its Cyrillic code.
const Bytes SMALL_PRIVET = {0x70, 0x72, 0x69, 0x77, 0x65, 0x74};     // привет
const Bytes LATIN_PRIVET = {0xF0, 0xD0, 0xE9, 0xC2, 0xC5, 0xD4};     // ПPИBET, as imported
const Bytes CYRILLIC_PRIVET = {0xF0, 0xF2, 0xE9, 0xF7, 0xE5, 0xF4};  // ПРИВЕТ, each Cyrillic
const Bytes CHASY = {0xFE, 0xC1, 0xC3, 0xF9};                        // ЧАСЫ (А С as Latin)
const Bytes SHCHI = {0xFD, 0xE9};                                    // ЩИ
const Bytes SMALL_NOTE = {0x4E, 0x4F, 0x54, 0x45};                   // note, Latin small

// Typed names, code page 866.
const std::string PRIVET_SMALL = "\xAF\xE0\xA8\xA2\xA5\xE2";    // привет
const std::string PRIVET_CAPITAL = "\x8F\x90\x88\x82\x85\x92";  // ПРИВЕТ
const std::string PRIVET_MIXED = "\x8F\xE0\x88\xA2\x85\xE2";    // ПрИвЕт
const std::string PRIVET_LATIN_P = "\x8FP\x88\x82\x85\x92";     // П, Latin P, ИВЕТ
const std::string PRIVEL_CAPITAL = "\x8F\x90\x88\x82\x85\x8B";  // ПРИВЕЛ
const std::string CH_STAR = "\xE7*";                            // ч*
const std::string CH_CAPITAL_STAR = "\x97*";                    // Ч*
const std::string Q_ASY_SMALL = "?\xA0\xE1\xEB";                // ?асы
const std::string TS_STAR = "\xE6*";                            // ц*
const std::string SHCHI_SMALL = "\xE9\xA8";                     // щи
const std::string SHI_SMALL = "\xE8\xA8";                       // ши
const std::string P_STAR_T = "\xAF*\xE2";                       // п*т

std::vector<ListedEntry> oneText(const Bytes& name) {
    return {{name, 0x00, 1, {1, 15}, {0, {17, 15}}}};
}

TEST(NameKey, TypedNamesMatchStoredOnesInEitherCaseAndTheLookAlikesAsLatin) {
    const struct {
        const char* what;
        std::string typed;
        Bytes stored;
        bool matches;
    } cases[] = {
        {"small typed, small stored", PRIVET_SMALL, SMALL_PRIVET, true},
        {"capitals typed, small stored", PRIVET_CAPITAL, SMALL_PRIVET, true},
        {"small typed, capitals stored as Latin", PRIVET_SMALL, LATIN_PRIVET, true},
        {"capitals typed, capitals stored as Latin", PRIVET_CAPITAL, LATIN_PRIVET, true},
        {"mixed case typed", PRIVET_MIXED, LATIN_PRIVET, true},
        {"capitals stored at their Cyrillic codes", PRIVET_SMALL, CYRILLIC_PRIVET, true},
        {"a Latin P typed for the look-alike Р", PRIVET_LATIN_P, SMALL_PRIVET, true},
        {"the Latin name of the letters is no match", "PRIVET", LATIN_PRIVET, false},
        {"another last letter", PRIVEL_CAPITAL, SMALL_PRIVET, false},
        {"a small Latin name stored, capitals typed", "NOTE", SMALL_NOTE, true},
        {"Щ is not Ш", SHI_SMALL, SHCHI, false},
        {"щ is Щ", SHCHI_SMALL, SHCHI, true},
        {"pattern: small ч for a capital Ч", CH_STAR, CHASY, true},
        {"pattern: capital Ч", CH_CAPITAL_STAR, CHASY, true},
        {"pattern: Ц is not Ч", TS_STAR, CHASY, false},
        {"pattern: ? and small look-alikes", Q_ASY_SMALL, CHASY, true},
        {"pattern: * within, capitals stored as Latin", P_STAR_T, LATIN_PRIVET, true},
        {"pattern: * within, small stored", P_STAR_T, SMALL_PRIVET, true},
        {"pattern: Latin letters fold", "n?T*", SMALL_NOTE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Lookup lookup = lookUp(oneText(c.stored), c.typed, {});
        EXPECT_EQ(lookup.files.size(), c.matches ? 1u : 0u);
        if (c.matches && !lookup.files.empty()) {
            EXPECT_EQ(lookup.files.front().name, c.stored);
        }
    }
}

TEST(NameKey, NamesThatDifferInCaseAloneAreOneName) {
    EXPECT_EQ(nameKey(SMALL_PRIVET), nameKey(LATIN_PRIVET));
    EXPECT_EQ(nameKey(CYRILLIC_PRIVET), nameKey(LATIN_PRIVET));
    EXPECT_EQ(typedNameKey(PRIVET_SMALL), nameKey(LATIN_PRIVET));
    EXPECT_NE(nameKey(SHCHI), typedNameKey(SHI_SMALL));
}

// The extractor takes the typed bytes as they are converted for its prompt, so a name in
// the other case of a Cyrillic letter is not the name there.
TEST(NameKey, TheExtractorsLookupStillTellsCyrillicCases) {
    VolumeBuilder builder;
    builder.textFile(SMALL_PRIVET, {0xC1});
    MemoryImage memory(builder.build());
    Volume volume(std::move(memory.image));
    EXPECT_TRUE(volume.findCatalogEntry(PRIVET_SMALL).has_value());
    EXPECT_FALSE(volume.findCatalogEntry(PRIVET_CAPITAL).has_value());
    EXPECT_EQ(volume.find(PRIVET_CAPITAL, {}).files.size(), 1u);
}

Volume openPart(Bytes& image, unsigned part) {
    OpenedVolume opened =
        openVolume(DiskImage(std::make_unique<MemorySectorDevice>(image)), {part, std::nullopt});
    EXPECT_TRUE(opened.volume);
    return std::move(*opened.volume);
}

// LETTER on part 1, СТИХИ (imported: С Т Х as Latin) and the split NOTE0-1 on part 2.
Bytes twoVolumes() {
    VolumeBuilder first, second;
    first.textFile(agatCodes("LETTER"), agatCodes("DEAR"));
    second.textFile({0xC3, 0xD4, 0xE9, 0xD8, 0xE9}, agatCodes("VERSE"));
    second.textFile(agatCodes("NOTE0"), agatCodes("A"));
    second.textFile(agatCodes("NOTE1"), agatCodes("B"));
    second.textFile(agatCodes("BIN"), agatCodes("CODE"), 0x04);
    Bytes both = first.build();
    const Bytes back = second.build();
    both.insert(both.end(), back.begin(), back.end());
    return both;
}

TEST(OtherVolume, SaysWhichPartHasWhatTheVolumeAskedForLacks) {
    Bytes image = twoVolumes();
    Volume first = openPart(image, 1);
    Volume second = openPart(image, 2);
    const struct {
        const char* what;
        std::string typed;
        unsigned otherPart;
    } cases[] = {
        {"a name part 2 has", "\x91\xE2\xA8\xE5\xA8", 2},  // Стихи
        {"a split text part 2 has", "NOTE", 2},
        {"a pattern part 2 has matches for", "N*", 2},
        {"a name neither has", "GONE", 0},
        {"a pattern neither matches", "Z*", 0},
        {"a binary is no text on part 2 either", "BIN", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lookup lookup = first.find(c.typed, {});
        ASSERT_TRUE(foundNothingOfAName(lookup));
        noteOtherVolume(lookup, second, 2, {});
        ASSERT_EQ(lookup.problems.size(), 1u);
        EXPECT_EQ(lookup.problems.front().otherPart, c.otherPart);
    }
    Lookup fromSecond = second.find("LETTER", {});
    noteOtherVolume(fromSecond, first, 1, {});
    EXPECT_EQ(fromSecond.problems.front().otherPart, 1u);
    EXPECT_EQ(otherPartOf(1120, 1), std::optional<unsigned>(2));
    EXPECT_EQ(otherPartOf(1120, 2), std::optional<unsigned>(1));
    EXPECT_EQ(otherPartOf(560, 1), std::nullopt);
}

}  // namespace

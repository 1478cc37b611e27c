#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "geometry.h"
#include "text_decoding.h"
#include "text_for_agat.h"

// Storing a PC text on a volume, in two steps so that a front end can read and ready every
// text before it holds the image: the PC bytes made a text the Agat can hold, then that
// text stored (Volume::storeText) under its name.

// Every character takes one byte of code page 866 and at most four of UTF-8, so a longer PC
// text cannot fit on any volume: it is refused before it is read, or, from a stream, once
// one byte more has come.
constexpr std::uint64_t LONGEST_PC_TEXT = 4 * BYTES_PER_VOLUME;

// Why a PC text cannot be stored, whatever volume it is for.
enum class TextRefusal {
    none,
    tooLong,     // more bytes than any volume could hold the text of
    unstorable,  // characters the Agat has no code for, and no substitutes asked for
};

// How a text came to be read in the encoding it was read in.
enum class EncodingChoice {
    told,      // the caller named it
    detected,  // UTF-8 for well-formed UTF-8, else code page 866
};

// A PC text readied for the Agat.
struct PreparedText {
    TextRefusal refusal = TextRefusal::none;
    std::vector<std::uint8_t> cp866;     // what is stored, when nothing refused it
    std::vector<Unstorable> unstorable;  // the first few characters the Agat lacks, with lines
    std::uint64_t unstorableCount = 0;   //   and how many in all, substituted when lossy
    TextEncoding encoding = TextEncoding::utf8;  // the one it was read in
    EncodingChoice choice = EncodingChoice::told;
    // The line (from 1) of the first byte that is not UTF-8, which made detection take
    // code page 866; 0 when the text was told its encoding or is well-formed UTF-8.
    unsigned firstNonUtf8Line = 0;
};

// The line (from 1) of the first byte of a text that does not belong to a well-formed UTF-8
// sequence, lines ending as a text's lines end (CR LF, a lone CR, a lone LF); 0 when every
// byte does.
unsigned firstNonUtf8Line(std::span<const std::uint8_t> pcBytes);

// The PC bytes as the Agat text they become, in `encoding` or, when none is told, the one
// detected: UTF-8 when its bytes are well-formed UTF-8, which a code page 866 text with
// Cyrillic almost never is, else code page 866. A character the Agat has no code for refuses
// the text unless `lossy`, which stores its substitute.
PreparedText prepareText(std::span<const std::uint8_t> pcBytes,
                         std::optional<TextEncoding> encoding, bool lossy);

// A name in `encoding` (the host's, as typed or as a file is named) readied for the catalog
// as a text is readied for the volume: a character the Agat has no code for (Ё, say, which
// would otherwise become a blank, or «, which the host's conversion would make "?") refuses
// it unless `lossy`, which takes its substitute. When nothing refused it, `cp866` is the
// name to store, in code page 866.
PreparedText readyName(std::string_view name, TextEncoding encoding, bool lossy);

// The catalog name a text goes under when none is given: its PC file's name (in the host's
// `encoding`) without its folder, cut to what the catalog holds as agatNameFromPath cuts
// it (counted in characters, not bytes), then readied as readyName readies it;
// `catalogCodes` holds it in catalog codes when nothing refused it.
struct NameFromPath {
    PreparedText ready;
    std::vector<std::uint8_t> catalogCodes;
};
NameFromPath nameFromPath(std::string_view path, TextEncoding encoding, bool lossy);

// Whether two catalog names are one name as a store finds it on the volume (Latin letters
// and their look-alikes without their case): a front end storing several texts in one run
// tells by it that a later one would land on an earlier one.
bool isSameStoredName(std::span<const std::uint8_t> agatName,
                      std::span<const std::uint8_t> otherName);

// Whether a path is one the system gives an unnamed pipe or stream (/dev/fd/N,
// /proc/self/fd/N, /proc/PID/fd/N, /dev/stdin): its last part names no file, so no name
// is taken from it. A named FIFO has a name of its own and is not one of these.
bool isUnnamedStreamPath(std::string_view path);

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "text_decoding.h"
#include "text_for_agat.h"

// Storing a PC text on a volume, in two steps so that a front end can read and ready every
// text before it holds the image: the PC bytes made a text the Agat can hold, then that
// text stored (Volume::storeText) under its name.

// Why a PC text cannot be stored, whatever volume it is for.
enum class TextRefusal {
    none,
    tooLong,     // more bytes than any volume could hold the text of
    unstorable,  // characters the Agat has no code for, and no substitutes asked for
};

// A PC text readied for the Agat.
struct ReadyText {
    TextRefusal refusal = TextRefusal::none;
    std::vector<std::uint8_t> cp866;     // what is stored, when nothing refused it
    std::vector<Unstorable> unstorable;  // the first few characters the Agat lacks, with lines
    std::uint64_t unstorableCount = 0;   //   and how many in all, substituted when lossy
};

// The encoding a text is read in when none is told: UTF-8 when its bytes are well-formed
// UTF-8, which a code page 866 text with Cyrillic almost never is, else code page 866.
TextEncoding guessedEncoding(std::span<const std::uint8_t> pcBytes);

// The PC bytes as the Agat text they become, in `encoding` or the one guessed. A character
// the Agat has no code for refuses the text unless `lossy`, which stores its substitute.
ReadyText readyText(std::span<const std::uint8_t> pcBytes, std::optional<TextEncoding> encoding,
                    bool lossy);

// The catalog name a text goes under when none is given: its PC file's name (code page 866),
// cut to what the catalog holds.
std::vector<std::uint8_t> nameFromPath(std::string_view cp866Path);

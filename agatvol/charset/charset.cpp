#include "charset.h"

#include "agat_text.h"

namespace {

constexpr LetterTable UPPER = {
    /* 0x80 А */ 0xE1,
    /* 0x81 Б */ 0xE2,
    /* 0x82 В */ 0xF7,
    /* 0x83 Г */ 0xE7,
    /* 0x84 Д */ 0xE4,
    /* 0x85 Е */ 0xE5,
    /* 0x86 Ж */ 0xF6,
    /* 0x87 З */ 0xFA,
    /* 0x88 И */ 0xE9,
    /* 0x89 Й */ 0xEA,
    /* 0x8A К */ 0xEB,
    /* 0x8B Л */ 0xEC,
    /* 0x8C М */ 0xED,
    /* 0x8D Н */ 0xEE,
    /* 0x8E О */ 0xEF,
    /* 0x8F П */ 0xF0,
    /* 0x90 Р */ 0xF2,
    /* 0x91 С */ 0xF3,
    /* 0x92 Т */ 0xF4,
    /* 0x93 У */ 0xF5,
    /* 0x94 Ф */ 0xE6,
    /* 0x95 Х */ 0xE8,
    /* 0x96 Ц */ 0xE3,
    /* 0x97 Ч */ 0xFE,
    /* 0x98 Ш */ 0xFB,
    /* 0x99 Щ */ 0xFD,
    /* 0x9A Ъ */ 0xFF,
    /* 0x9B Ы */ 0xF9,
    /* 0x9C Ь */ 0xF8,
    /* 0x9D Э */ 0xFC,
    /* 0x9E Ю */ 0xE0,
    /* 0x9F Я */ 0xF1,
};

// А В Е К М Н О Р С Т Х take the codes of the Latin capitals A B E K M H O P C T X.
constexpr LetterTable LOOKALIKE = {
    /* 0x80 А */ 0xC1,
    /* 0x81 Б */ 0xE2,
    /* 0x82 В */ 0xC2,
    /* 0x83 Г */ 0xE7,
    /* 0x84 Д */ 0xE4,
    /* 0x85 Е */ 0xC5,
    /* 0x86 Ж */ 0xF6,
    /* 0x87 З */ 0xFA,
    /* 0x88 И */ 0xE9,
    /* 0x89 Й */ 0xEA,
    /* 0x8A К */ 0xCB,
    /* 0x8B Л */ 0xEC,
    /* 0x8C М */ 0xCD,
    /* 0x8D Н */ 0xC8,
    /* 0x8E О */ 0xCF,
    /* 0x8F П */ 0xF0,
    /* 0x90 Р */ 0xD0,
    /* 0x91 С */ 0xC3,
    /* 0x92 Т */ 0xD4,
    /* 0x93 У */ 0xF5,
    /* 0x94 Ф */ 0xE6,
    /* 0x95 Х */ 0xD8,
    /* 0x96 Ц */ 0xE3,
    /* 0x97 Ч */ 0xFE,
    /* 0x98 Ш */ 0xFB,
    /* 0x99 Щ */ 0xFD,
    /* 0x9A Ъ */ 0xFF,
    /* 0x9B Ы */ 0xF9,
    /* 0x9C Ь */ 0xF8,
    /* 0x9D Э */ 0xFC,
    /* 0x9E Ю */ 0xE0,
    /* 0x9F Я */ 0xF1,
};

// Й and Ы share I, Ц and Ч share C, Ш and Щ share S; the hard and soft signs become &.
constexpr LetterTable LATIN_NAME = {
    /* А */ 'A',
    /* Б */ 'B',
    /* В */ 'W',
    /* Г */ 'G',
    /* Д */ 'D',
    /* Е */ 'E',
    /* Ж */ 'J',
    /* З */ 'Z',
    /* И */ 'I',
    /* Й */ 'I',
    /* К */ 'K',
    /* Л */ 'L',
    /* М */ 'M',
    /* Н */ 'N',
    /* О */ 'O',
    /* П */ 'P',
    /* Р */ 'R',
    /* С */ 'S',
    /* Т */ 'T',
    /* У */ 'U',
    /* Ф */ 'F',
    /* Х */ 'H',
    /* Ц */ 'C',
    /* Ч */ 'C',
    /* Ш */ 'S',
    /* Щ */ 'S',
    /* Ъ */ '&',
    /* Ы */ 'I',
    /* Ь */ '&',
    /* Э */ 'E',
    /* Ю */ 'U',
    /* Я */ 'A',
};

constexpr LetterTable withoutBit7(const LetterTable& table) {
    LetterTable result{};
    for (unsigned k = 0; k < 32; ++k) result[k] = table[k] & 0x7F;
    return result;
}

constexpr LetterTable LOWER = withoutBit7(UPPER);
constexpr LetterTable LOOKALIKE_LOWER = withoutBit7(LOOKALIKE);

// The letter number k of a code page 866 small letter: а-п at 0xA0-0xAF, р-я at 0xE0-0xEF.
constexpr bool isPcSmallLetter(unsigned c) {
    return (c >= 0xA0 && c <= 0xAF) || (c >= 0xE0 && c <= 0xEF);
}
constexpr unsigned pcSmallLetterNumber(unsigned c) {
    return c <= 0xAF ? c - 0xA0 : c - 0xD0;
}

constexpr std::uint8_t agatToPc(unsigned c) {
    if (c >= 0xA0 && c <= 0xDF) return std::uint8_t(c & 0x7F);
    if (c >= 0x41 && c <= 0x5A) return std::uint8_t(c + 0x20);
    if (c == 0x8A) return 0x0A;
    if (c == AGAT_LINE_END) return 0x0D;
    if (c == 0x87) return 0x07;
    for (unsigned k = 0; k < 32; ++k) {
        if (UPPER[k] == c) return std::uint8_t(0x80 + k);
        if (LOWER[k] == c) return std::uint8_t(k < 16 ? 0xA0 + k : 0xD0 + k);
    }
    return 0x20;
}

constexpr std::uint8_t pcToAgat(unsigned c, const LetterTable& smallLetters) {
    if (c >= 0x20 && c <= 0x5F) return std::uint8_t(c | 0x80);
    if (c >= 0x61 && c <= 0x7A) return std::uint8_t(c - 0x20);
    if (c >= 0x80 && c <= 0x9F) return LOOKALIKE[c - 0x80];
    if (isPcSmallLetter(c)) return smallLetters[pcSmallLetterNumber(c)];
    if (c == 0x60) return 0xA7;
    if (c == 0x0D) return AGAT_LINE_END;
    if (c == 0x07) return 0x87;
    return 0xA0;
}

constexpr std::uint8_t pcToLatinName(unsigned c) {
    if (c >= 0x80 && c <= 0x9F) return LATIN_NAME[c - 0x80];
    if (isPcSmallLetter(c)) return LATIN_NAME[pcSmallLetterNumber(c)];
    return std::uint8_t(c);
}

using ByteMap = std::array<std::uint8_t, 256>;

template <typename Conversion>
constexpr ByteMap tabulate(Conversion convert) {
    ByteMap map{};
    for (unsigned c = 0; c < 256; ++c) map[c] = convert(c);
    return map;
}

constexpr ByteMap AGAT_TO_PC = tabulate(agatToPc);
constexpr ByteMap PC_TO_AGAT = tabulate([](unsigned c) { return pcToAgat(c, LOWER); });
constexpr ByteMap PC_TO_AGAT_LOOKUP =
    tabulate([](unsigned c) { return pcToAgat(c, LOOKALIKE_LOWER); });
constexpr ByteMap PC_TO_LATIN_NAME = tabulate(pcToLatinName);

}  // namespace

const LetterTable UPPER_CYR_TABLE = UPPER;
const LetterTable LOWER_CYR_TABLE = LOWER;
const LetterTable LOOKALIKE_TABLE = LOOKALIKE;
const LetterTable LATIN_NAME_TABLE = LATIN_NAME;

std::uint8_t agatToPcChar(std::uint8_t agatCode) {
    return AGAT_TO_PC[agatCode];
}
std::uint8_t pcToAgatChar(std::uint8_t pcCode) {
    return PC_TO_AGAT[pcCode];
}
std::uint8_t pcToAgatLookupChar(std::uint8_t pcCode) {
    return PC_TO_AGAT_LOOKUP[pcCode];
}
std::uint8_t pcCapitalChar(std::uint8_t pcCode) {
    if (pcCode >= 'a' && pcCode <= 'z') return std::uint8_t(pcCode - 0x20);
    if (!isPcSmallLetter(pcCode)) return pcCode;
    return std::uint8_t(0x80 + pcSmallLetterNumber(pcCode));
}
std::uint8_t pcToLatinNameChar(std::uint8_t pcCode) {
    return PC_TO_LATIN_NAME[pcCode];
}

bool hasAgatCode(std::uint8_t pcCode) {
    if (pcCode == '\n' || pcCode == ' ') return true;
    return pcCode != '`' && pcToAgatChar(pcCode) != pcToAgatChar(' ');
}

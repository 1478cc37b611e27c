#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A catalog sector: a link to the next one and seven file entries of 35 bytes.
constexpr std::size_t CATALOG_NEXT_TRACK = 1;  // 0: the last catalog sector
constexpr std::size_t CATALOG_NEXT_SECTOR = 2;
constexpr std::size_t CATALOG_FIRST_ENTRY = 11;
constexpr unsigned ENTRIES_PER_CATALOG_SECTOR = 7;

// A catalog entry.
constexpr std::size_t ENTRY_TS_LIST_TRACK = 0;  // 0x00 never used, 0xFF deleted
constexpr std::size_t ENTRY_TS_LIST_SECTOR = 1;
constexpr std::size_t ENTRY_FILE_TYPE = 2;
constexpr std::size_t ENTRY_FILE_NAME = 3;  // 30 bytes, padded with 0xA0
constexpr std::size_t FILE_NAME_LENGTH = 30;
constexpr std::size_t ENTRY_SECTOR_COUNT = ENTRY_FILE_NAME + FILE_NAME_LENGTH;  // little-endian
constexpr std::size_t ENTRY_SIZE = ENTRY_SECTOR_COUNT + 2;
static_assert(ENTRY_SIZE == 35);
static_assert(CATALOG_FIRST_ENTRY + ENTRIES_PER_CATALOG_SECTOR * ENTRY_SIZE == 256);

// The most data sectors an entry the importer writes for one file part counts: every part
// but a text's last holds exactly this many, all full, the text's end in none of them.
constexpr unsigned DATA_SECTORS_PER_PART = 80;

constexpr std::uint8_t ENTRY_NEVER_USED = 0x00;  // ends the catalog
constexpr std::uint8_t ENTRY_DELETED = 0xFF;
constexpr std::uint8_t NAME_FILLER = 0xA0;  // the Agat blank

// The whole type byte names the type; 0x00, text, is the only one these programs read or
// write.
using FileTypeCode = std::uint8_t;
constexpr FileTypeCode FILE_TYPE_TEXT = 0x00;
constexpr FileTypeCode FILE_TYPE_BINARY = 0x04;  // its data starts with its load address and length
constexpr std::size_t BINARY_HEADER_SIZE = 4;
constexpr FileTypeCode FILE_TYPE_K = 0x20;  // the one type whose list carries service bytes
// Set on top of the type, it marks a locked file.
constexpr FileTypeCode FILE_TYPE_LOCKED = 0x80;

// The type a type byte names once its lock mark is set aside: what a listing shows and a
// lookup by type compares.
constexpr FileTypeCode typeWithoutLock(FileTypeCode type) {
    return FileTypeCode(type & ~FILE_TYPE_LOCKED);
}
constexpr bool hasLockMark(FileTypeCode type) {
    return (type & FILE_TYPE_LOCKED) != 0;
}
// The type byte with its lock mark set or cleared, the type itself kept.
constexpr FileTypeCode withLock(FileTypeCode type, bool locked) {
    return locked ? FileTypeCode(type | FILE_TYPE_LOCKED) : typeWithoutLock(type);
}

// The letter a catalog shows for each type: text, Applesoft-like BASIC, binary, S, P, K, D.
struct FileTypeLetter {
    FileTypeCode code;
    char letter;
};
constexpr std::array<FileTypeLetter, 7> FILE_TYPE_LETTERS = {{
    {0x00, 'T'},
    {0x02, 'A'},
    {0x04, 'B'},
    {0x08, 'S'},
    {0x10, 'P'},
    {0x20, 'K'},
    {0x40, 'D'},
}};
constexpr char UNKNOWN_TYPE_LETTER = '?';

// The letter of a type byte taken whole: any other code, the locked mark included, is '?'.
constexpr char fileTypeLetter(FileTypeCode type) {
    for (const FileTypeLetter& known : FILE_TYPE_LETTERS) {
        if (known.code == type) return known.letter;
    }
    return UNKNOWN_TYPE_LETTER;
}

constexpr std::size_t catalogEntryOffset(unsigned entryIndex) {
    return CATALOG_FIRST_ENTRY + ENTRY_SIZE * entryIndex;
}

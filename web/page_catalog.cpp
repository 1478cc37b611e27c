#include "catalog_screen.h"
#include "file_part.h"
#include "page_image.h"
#include "page_text.h"
#include "safe_file_name.h"
#include "volume.h"

namespace {

// Where the catalog screen's rows of entries begin: after the heading, a blank row and the
// title.
constexpr unsigned FIRST_ENTRY_ROW = 3;
// The column left blank before an entry's type letter, where the Agat's DOS marks a locked
// entry with "*", and the letter's own column: the extractor's screen takes the type byte
// whole and shows a locked entry's as "?", where the page shows the lock mark and the type.
constexpr unsigned LOCK_MARK_COLUMN = 3;
constexpr unsigned TYPE_COLUMN = 4;

PageFile pageFile(const StoredFile& file) {
    return {shown(file.name), safeFileName(PAGE_TEXT, file.name), isTextEntry(file.entries.front()),
            PAGE_TEXT.toHost(file.problem)};
}

// The file each entry belongs to: every entry is in exactly one.
unsigned fileOf(const std::vector<StoredFile>& files, const ListedEntry& entry) {
    for (unsigned i = 0; i < files.size(); ++i) {
        for (const ListedEntry& part : files[i].entries) {
            if (part.slot == entry.slot) return i;
        }
    }
    return 0;
}

void markLocked(std::vector<std::vector<CellScreen::Cell>>& screen, unsigned row, char type) {
    if (row >= screen.size() || screen[row].size() <= TYPE_COLUMN) return;
    screen[row][LOCK_MARK_COLUMN].character = U'*';
    screen[row][TYPE_COLUMN].character = char32_t(type);
}

// The entries and files of the volume beside its screen, locked entries marked on it.
void listEntries(Volume& volume, PageCatalog& catalog) {
    const std::vector<ListedEntry> entries = volume.entries();
    const std::vector<StoredFile> files = groupFiles(entries);
    for (const StoredFile& file : files) catalog.files.push_back(pageFile(file));
    for (unsigned i = 0; i < entries.size(); ++i) {
        const ListedEntry& entry = entries[i];
        const unsigned row = FIRST_ENTRY_ROW + i;
        const char type = fileTypeLetter(typeWithoutLock(entry.type));
        if (isLocked(entry)) markLocked(catalog.screen, row, type);
        catalog.entries.push_back({shown(entry.name), type, isLocked(entry), entry.sectorCount,
                                   volume.storedLength(entry), row, fileOf(files, entry)});
    }
}

}  // namespace

PageCatalog PageImage::catalog(unsigned part) {
    PageCatalog catalog;
    withVolume(part, subject(part), false, catalog.problems, [&](Volume& volume, const auto&) {
        CellScreen screen;
        listCatalog(screen, volume.image(), volume.vtoc());
        catalog.screen = screen.rows();
        // The blank line the extractor writes after the free count ends its screen.
        while (!catalog.screen.empty() && catalog.screen.back().empty()) catalog.screen.pop_back();
        listEntries(volume, catalog);
    });
    if (!catalog.problems.empty()) catalog = PageCatalog{catalog.problems, {}, {}, {}};
    return catalog;
}

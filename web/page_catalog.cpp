#include "catalog_rows.h"
#include "cp866.h"
#include "file_part.h"
#include "host_file_names.h"
#include "page_image.h"
#include "page_read_words.h"
#include "page_text.h"
#include "run_error.h"
#include "volume.h"
#include "volume_words.h"

namespace {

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

// The entries and files of the volume beside its screen. An entry whose sectors cannot be
// followed is listed all the same, as agat ls lists it, with what stops a read of it in
// place of its length: one broken link must not hide the rest of the catalog.
void listEntries(Volume& volume, PageCatalog& catalog) {
    const std::vector<ListedEntry>& entries = volume.entries();
    const std::vector<StoredFile> files = groupFiles(entries);
    for (const StoredFile& file : files) catalog.files.push_back(pageFile(file));
    for (const ListedEntry& entry : entries) {
        const char type = fileTypeLetter(typeWithoutLock(entry.type));
        PageEntry listed{
            shown(entry.name),    type, isLocked(entry), entry.sectorCount, std::nullopt,
            fileOf(files, entry), {}};
        try {
            listed.bytes = volume.storedLength(entry);
        } catch (const RunError& error) {
            listed.problem = damageText(error);
        }
        catalog.entries.push_back(std::move(listed));
    }
}

PageRow pageRow(const CatalogRow& row) {
    PageRow page{{}, row.entry};
    for (const ScreenCell& cell : shownCells(row)) {
        page.cells.push_back({cp866ToUnicode(cell.code), cell.attribute});
    }
    return page;
}

// The extractor's screen with the page's mark on each locked entry's own row, not on the
// rest of its name that a line feed moved down; its trailing blank rows left out.
void drawScreen(const std::vector<CatalogRow>& rows, PageCatalog& catalog) {
    for (const CatalogRow& row : rows) {
        PageRow page = pageRow(row);
        if (row.entry && !row.continued && *row.entry < catalog.entries.size()) {
            const PageEntry& entry = catalog.entries[*row.entry];
            if (entry.locked && page.cells.size() > TYPE_COLUMN) {
                page.cells[LOCK_MARK_COLUMN].character = U'*';
                page.cells[TYPE_COLUMN].character = char32_t(entry.type);
            }
        }
        catalog.screen.push_back(std::move(page));
    }
    // The blank line the extractor writes after the free count ends its screen.
    while (!catalog.screen.empty() && catalog.screen.back().cells.empty())
        catalog.screen.pop_back();
}

}  // namespace

// A volume cut short or whose catalog leads past the image is shown as far as it goes, what
// stopped it said beside it, as agat ls lists it.
PageCatalog PageImage::catalog(unsigned part) {
    PageCatalog catalog;
    std::vector<PageMessage> asFarAsItGoes;
    withVolume(part, subject(part), true, catalog.problems,
               [&](Volume& volume, const std::string& shortness) {
                   const std::vector<CatalogRow> rows = catalogRows(volume);
                   listEntries(volume, catalog);
                   drawScreen(rows, catalog);
                   if (!shortness.empty()) {
                       asFarAsItGoes.push_back({name_, pageShortnessText(shortness)});
                   }
                   if (const auto fault = volume.catalogBreak()) {
                       asFarAsItGoes.push_back({subject(part), damageText(*fault)});
                   }
               });
    if (!catalog.problems.empty()) catalog = PageCatalog{catalog.problems, {}, {}, {}};
    catalog.problems.insert(catalog.problems.end(), asFarAsItGoes.begin(), asFarAsItGoes.end());
    return catalog;
}

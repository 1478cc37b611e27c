#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "file_part.h"
#include "read_operations.h"

class Volume;
class VolumeChange;

// What a message of the page says and of what, as agat says it after its "agat: ": the
// subject is the image, an image's volume ("demo.dsk part 2") or a PC file.
struct PageMessage {
    std::string subject;
    std::string text;
};

// One entry of the catalog as the page lists it beside the screen.
struct PageEntry {
    std::string name;  // UTF-8, as a listing shows it
    char type;         // the catalog's letter for its type
    bool locked;
    unsigned sectors;
    // What a get gives of it: a text's codes, the data sectors of others; nothing when its
    // sectors cannot be followed, and `problem` says why.
    std::optional<std::uint64_t> bytes;
    unsigned file;  // in PageCatalog::files
    std::string problem;
};

// A file as the page reads it: one entry, or the parts of a split text.
struct PageFile {
    std::string name;        // UTF-8, a split text's without its part digit
    std::string outputName;  // the file a get makes of it
    bool text;
    std::string problem;  // why it cannot be read as a whole; empty if it can
};

// A cell of the catalog screen as the page draws it: a character with the PC attribute
// (bits 0-3 foreground, 4-6 background) it shows in.
struct PageCell {
    char32_t character;
    std::uint8_t attribute;
};

// A row of the catalog screen as the extractor shows it, and the entry (in
// PageCatalog::entries) whose row it is, or the row its name's line feed began.
struct PageRow {
    std::vector<PageCell> cells;
    std::optional<unsigned> entry;
};

// One volume of the image: the catalog screen, its entries and files, or why it cannot be
// shown.
struct PageCatalog {
    std::vector<PageMessage> problems;
    std::vector<PageRow> screen;
    std::vector<PageEntry> entries;
    std::vector<PageFile> files;
};

// The bytes of a file as a get writes them, or what kept them from being read.
struct PageContent {
    std::vector<std::uint8_t> bytes;
    std::vector<PageMessage> problems;
};

// A file of "Download all": its path inside the archive and its bytes.
struct PageOutputFile {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

// What a put said, and whether it was refused for characters the Agat has no code for, which
// storing with substitutes would store.
struct PagePut {
    std::vector<PageMessage> messages;
    bool unstorable = false;
    // The name the text went under, as the catalog shows it; empty when it was refused.
    std::string storedAs;
};

// What "Download all" gives: the archive's name, made from the image's as agat names an
// image's folder, its files as get --all writes them, and what was left out or failed.
struct PageOutputFiles {
    std::string archiveName;
    std::vector<PageOutputFile> files;
    std::vector<PageMessage> problems;
};

// What a check of every volume finds, and the notes that are no damage (names that several
// texts share); what kept a volume from being checked is among the findings.
struct PageCheck {
    std::vector<PageMessage> findings;
    std::vector<PageMessage> notes;
};

// How a PC text goes onto a volume: the choices of the page's put section.
struct PageTextInput {
    std::string path;  // the PC file's name, UTF-8
    std::vector<std::uint8_t> bytes;
    std::optional<TextEncoding> encoding;  // nothing: UTF-8 when the bytes are, else code page 866
    bool lossy = false;
    bool replace = false;
    std::string storeAs;  // the name to store under; empty: made from the path
    // The paths of the texts stored before this one in the same put, whose names a name
    // made from this path must not land on.
    std::vector<std::string> storedBefore;
};

// The image one page works on, with every operation agat has on it, each through the same
// calls of the library. The bytes are the file's, changed in place by each change, so the
// image the page gives back is the one agat would leave. Volumes are counted from 1.
class PageImage {
  public:
    PageImage(std::string name, std::vector<std::uint8_t> bytes);

    // A new image holding a blank volume with the title typed (UTF-8), the same bytes as
    // agat new makes; nothing, with the problems, when the title cannot be.
    static std::optional<PageImage> blank(std::string name, const std::string& title, bool lossy,
                                          std::vector<PageMessage>& problems);

    const std::string& name() const { return name_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    unsigned volumes() const;
    // What the file's length says of it when it is no Agat image size; empty when it is.
    std::string lengthWarning() const;
    // Whether a sector was written since the image was opened or last given back: a change
    // that closing it would lose.
    bool unsaved() const { return unsaved_; }
    void markSaved() { unsaved_ = false; }

    PageCatalog catalog(unsigned part);
    PageContent content(unsigned part, unsigned file, const OutputForm& form);
    // Every text of every volume as get --all writes them, the second volume's in part2/.
    PageOutputFiles allTexts();
    // What check finds, the findings as its lines say them.
    PageCheck check();

    PagePut put(unsigned part, const PageTextInput& input);
    // Each gives what refused the change; nothing when it was made.
    std::vector<PageMessage> remove(unsigned part, unsigned file, bool force);
    std::vector<PageMessage> rename(unsigned part, unsigned file, const std::string& newName);
    std::vector<PageMessage> setLocked(unsigned part, unsigned file, bool locked);

  private:
    using VolumeWork = std::function<void(Volume& volume, const std::string& shortness)>;
    // Runs `work` on volume `part`; what kept the volume from being opened is added to `said`
    // against the image, a fault met on the way against `faultSubject`. With `readShort` a
    // volume cut short is worked on as far as it goes, and `shortness` says so.
    void withVolume(unsigned part, const std::string& faultSubject, bool readShort,
                    std::vector<PageMessage>& said, const VolumeWork& work);
    // The volume's change handed to `work`, or, when the scan does not find it writable,
    // nothing done and why said.
    using ChangeWork = std::function<void(VolumeChange& change)>;
    void changeVolume(unsigned part, std::vector<PageMessage>& said, const ChangeWork& work);
    std::string subject(unsigned part) const;

    std::string name_;
    std::vector<std::uint8_t> bytes_;
    bool unsaved_ = false;
};

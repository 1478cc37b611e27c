/*
 * Words the page's refusals: each public function takes the result of a title, text, store or
 * rename attempt and gives UTF-8 sentences, touching no volume itself. Those that switch on an
 * outcome give an empty string or list when nothing was refused, so a caller tells success by
 * emptiness. Titles, texts and names share the helpers that describe a character without an Agat
 * code, which keeps one character worded alike in all three. The control labels are constants here
 * and have to match what the page shows.
 */
#include "page_change_words.h"

#include <cstdio>

#include "text_for_agat.h"
#include "utf8.h"
#include "volume_words.h"

namespace {

// The labels of the page's controls, as a message points at them.
constexpr const char* TITLE_SUBSTITUTES_BOX = "\"with substitutes\"";
constexpr const char* STORE_WITH_SUBSTITUTES = "Store with substitutes";
constexpr const char* REPLACE_BOX = "\"replace a text of that name\"";
constexpr const char* DELETE_LOCKED_BOX = "\"even if it is locked\"";
constexpr const char* STORE_AS_BOX = "\"Store as\"";
constexpr const char* ENCODING_CHOICE = "\"Encoding\"";

// Pads with zeros up to `digits` but never cuts a longer value: 0xA with 2 gives "0A", 0x1F600
// with 4 gives "1F600". An unsigned of 32 bits needs at most 8 digits, well within the buffer.
std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// The character itself, which the page can always show, and its number, which says what it
// is where it shows as nothing: "«" (U+00AB). A control character is only its number.
std::string described(const Unstorable& found) {
    // Tested first, because the marker stands for a byte that decoded to no character, so only
    // `byte` can be told. The closing comma lets the caller's words follow: "the byte 0xFF, which
    // is not UTF-8, has no Agat code".
    if (found.character == utf8::INVALID) {
        return "the byte 0x" + hex(found.byte, 2) + ", which is not UTF-8,";
    }
    const char32_t c = found.character;
    const std::string number = "U+" + hex(unsigned(c), 4);
    // U+0000 to U+001F and U+007F to U+009F give the number alone, so a tab is "U+0009"; U+00A0 is
    // the first above them to be quoted again.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return number;
    std::string shown;
    utf8::append(shown, c);
    return "\"" + shown + "\" (" + number + ")";
}

std::string noCode(const Unstorable& found) {
    return described(found) + " has no Agat code";
}

std::string inAll(std::uint64_t count) {
    return std::to_string(count) +
           (count == 1 ? " character in all has" : " characters in all have") + " no Agat code";
}

// The encoding a text was read in, and why.
std::string readAs(const PreparedText& text) {
    const std::string encoding = text.encoding == TextEncoding::utf8 ? "UTF-8" : "code page 866";
    if (text.choice == EncodingChoice::told) {
        return "read as " + encoding + ", as " + ENCODING_CHOICE + " says";
    }
    if (text.firstNonUtf8Line == 0)
        return "read as " + encoding + ", since it is well-formed UTF-8";
    return "read as " + encoding + ", since line " + std::to_string(text.firstNonUtf8Line) +
           " is not UTF-8 (UTF-8 under " + ENCODING_CHOICE + " reads it as UTF-8)";
}

// Call it only with a name that was refused: whatever is not a length problem is worded as a
// character without a code. `which` opens the length message and `typed` the other.
std::string nameRefusal(const StorableName& name, const std::string& which,
                        const std::string& typed) {
    if (name.problem == NameProblem::length) {
        return which + " holds 1 to " + std::to_string(name.longest) + " characters";
    }
    return typed + ": the Agat has no code for a character of it";
}

}  // namespace

std::vector<std::string> pageTitleProblems(const VolumeTitle& title) {
    switch (title.problem) {
        case VolumeTitle::Problem::none:
            return {};
        case VolumeTitle::Problem::tooLong:
            return {"a title holds at most " + std::to_string(LONGEST_TITLE) + " characters"};
        case VolumeTitle::Problem::lineEnd:
            return {std::string("a line end (") + (title.lineEnd == '\n' ? "U+000A" : "U+000D") +
                    ") cannot be in a title"};
        // Leaves the switch for the code below, the only case that needs several messages and the
        // hint about the box.
        case VolumeTitle::Problem::unstorable:
            break;
    }
    const std::string hint = std::string("; tick ") + TITLE_SUBSTITUTES_BOX + " to store ";
    // A lone character takes the hint into its own message. With more, each listed one has a
    // message and the last gives the total from `unstorableCount`, not from the length of the
    // list.
    if (title.unstorableCount == 1) {
        return {noCode(title.unstorable.front()) + hint + "a substitute"};
    }
    std::vector<std::string> problems;
    for (const Unstorable& found : title.unstorable) problems.push_back(noCode(found));
    problems.push_back(inAll(title.unstorableCount) + hint + "substitutes");
    return problems;
}

std::string pageStoreAsRefusal(const StorableName& name, const std::string& typed) {
    return nameRefusal(name, "a name to store under", typed);
}

std::vector<std::string> pageTextRefusal(const PreparedText& text) {
    switch (text.refusal) {
        case TextRefusal::none:
            return {};
        case TextRefusal::tooLong:
            return {"too long for an Agat volume"};
        case TextRefusal::unstorable:
            break;
    }
    std::vector<std::string> said;
    for (const Unstorable& found : text.unstorable) {
        said.push_back("line " + std::to_string(found.line) + ": " + noCode(found));
    }
    // The encoding is told here because a text read in the wrong one can be refused for characters
    // its writer never typed; changing the encoding may then be the better way out than
    // substitutes.
    said.push_back(inAll(text.unstorableCount) + "; " + STORE_WITH_SUBSTITUTES +
                   " stores the text with substitutes in their place; " + readAs(text));
    return said;
}

std::string pageNameRefusal(const PreparedText& name) {
    std::string said;
    for (const Unstorable& found : name.unstorable) {
        if (!said.empty()) said += ", ";
        said += described(found);
    }
    // The list may be shorter than the count: 3 listed of 5 ends in "and 2 more". The count must
    // not be below the list's size, or this unsigned difference wraps to a huge number.
    const std::uint64_t more = name.unstorableCount - name.unstorable.size();
    if (more > 0) said += " and " + std::to_string(more) + " more";
    // Number follows the whole count, not the list, so that "has" and "a substitute" appear only
    // when a single character is at fault.
    const bool single = name.unstorableCount == 1;
    return said + " in its name " + (single ? "has" : "have") +
           " no Agat code; type a name under " + STORE_AS_BOX + ", or " + STORE_WITH_SUBSTITUTES +
           " stores " + (single ? "a substitute" : "substitutes");
}

std::string pageSameNameRefusal(const std::string& path, const std::string& shownName,
                                const std::string& earlierPath) {
    return path + " makes the Agat name " + shownName + ", as " + earlierPath +
           " does; put it alone with a name under " + STORE_AS_BOX;
}

std::string pageStoreRefusal(const StoreResult& result, const std::string& shownName,
                             const std::string& path) {
    using Outcome = StoreResult::Outcome;
    switch (result.outcome) {
        case Outcome::stored:
            return "";
        case Outcome::exists:
            return shownName + " is on the image already; tick " + REPLACE_BOX + " to replace it";
        // Both kinds of missing room go to one function, which gets the whole result to tell them
        // apart; `path` is used for nothing else here.
        case Outcome::noRoom:
        case Outcome::noCatalogRoom:
            return noRoomText(result, shownName, path);
        case Outcome::locked:
            return shownName + " is locked; unlock it to replace it";
        case Outcome::severalTexts:
            return shownName +
                   " names several texts, so a replace cannot tell which to replace; delete the "
                   "one to go first";
        case Outcome::partsTaken:
            return shownName + ": its parts would be read with " + result.other +
                   ", a text of its own; store it under another name";
    }
    // Every outcome named above returns, so a new one needs its own case: reaching this line would
    // give the empty string that means stored.
    return "";
}

std::string pageDamagedCatalog() {
    return "the catalog is damaged (Check tells what); nothing was written";
}

std::string pageLockedAgainstRemoval(const std::string& shownName) {
    return shownName + " is locked; tick " + DELETE_LOCKED_BOX + " to delete it all the same";
}

std::string pageRenameRefusal(const RenameResult& result, const std::string& oldName,
                              const std::string& newName) {
    using Outcome = RenameResult::Outcome;
    switch (result.outcome) {
        case Outcome::renamed:
            return "";
        case Outcome::badName:
            // Builds a name without codes, carrying just the problem and the longest length, so
            // that a rename and "Store as" refuse a name in the same words.
            return nameRefusal({std::nullopt, result.nameProblem, result.longest}, "a new name",
                               newName);
        case Outcome::locked:
            return oldName + " is locked; unlock it to rename it";
        // Dropping one byte drops the whole digit, since a digit is one byte in UTF-8: "BOOK2" is
        // reported as a part of the text "BOOK".
        case Outcome::joinsSplitText:
            // The new name ends in the part digit, typed as such.
            return oldName + " renamed " + newName + " would be read as a part of the text " +
                   newName.substr(0, newName.size() - 1);
        case Outcome::nameTaken:
            break;
    }
    return newName + ": another file of the image has that name";
}

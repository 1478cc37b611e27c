// The page's way into the library: each call takes and gives plain JavaScript values, bytes
// as Uint8Array in both directions (a std::string would cross as UTF-8 text), so that no
// byte of an image or a text is changed on the way.
#include <emscripten/bind.h>
#include <emscripten/heap.h>
#include <emscripten/val.h>
#include <malloc.h>

#include "page_image.h"
#include "utf8.h"
#include "volume_opening.h"

using emscripten::val;

namespace {

val bytesOut(const std::vector<std::uint8_t>& bytes) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(), bytes.data()));
}

std::vector<std::uint8_t> bytesIn(const val& array) {
    return emscripten::convertJSArrayToNumberVector<std::uint8_t>(array);
}

template <typename Item, typename Convert>
val arrayOf(const std::vector<Item>& items, Convert convert) {
    val array = val::array();
    for (const Item& item : items) array.call<void>("push", convert(item));
    return array;
}

val messageOut(const PageMessage& message) {
    val out = val::object();
    out.set("subject", message.subject);
    out.set("text", message.text);
    return out;
}

val messagesOut(const std::vector<PageMessage>& messages) {
    return arrayOf(messages, messageOut);
}

// A row of the screen as its characters, the PC attribute of each cell, and the index of
// the entry whose row it is, or null.
val rowOut(const PageRow& row) {
    std::string characters;
    std::vector<std::uint8_t> attributes;
    for (const PageCell& cell : row.cells) {
        utf8::append(characters, cell.character);
        attributes.push_back(cell.attribute);
    }
    val out = val::object();
    out.set("characters", characters);
    out.set("attributes", bytesOut(attributes));
    out.set("entry", row.entry ? val(*row.entry) : val::null());
    return out;
}

val entryOut(const PageEntry& entry) {
    val out = val::object();
    out.set("name", entry.name);
    out.set("type", std::string(1, entry.type));
    out.set("locked", entry.locked);
    out.set("sectors", entry.sectors);
    out.set("bytes", entry.bytes ? val(double(*entry.bytes)) : val::null());
    out.set("file", entry.file);
    out.set("problem", entry.problem);
    return out;
}

val fileOut(const PageFile& file) {
    val out = val::object();
    out.set("name", file.name);
    out.set("outputName", file.outputName);
    out.set("text", file.text);
    out.set("problem", file.problem);
    return out;
}

val pageCatalog(PageImage& image, unsigned part) {
    const PageCatalog catalog = image.catalog(part);
    val out = val::object();
    out.set("problems", messagesOut(catalog.problems));
    out.set("screen", arrayOf(catalog.screen, rowOut));
    out.set("entries", arrayOf(catalog.entries, entryOut));
    out.set("files", arrayOf(catalog.files, fileOut));
    return out;
}

// {raw, encoding: "utf8" or "cp866", crlf}
OutputForm formIn(const val& form) {
    return {
        form["raw"].as<bool>(),
        form["encoding"].as<std::string>() == "cp866" ? TextEncoding::cp866 : TextEncoding::utf8,
        form["crlf"].as<bool>()};
}

val pageContent(PageImage& image, unsigned part, unsigned file, const val& form) {
    const PageContent content = image.content(part, file, formIn(form));
    val out = val::object();
    out.set("bytes", bytesOut(content.bytes));
    out.set("problems", messagesOut(content.problems));
    return out;
}

val pageOutputFiles(PageImage& image) {
    const PageOutputFiles output = image.allTexts();
    val out = val::object();
    out.set("files", arrayOf(output.files, [](const PageOutputFile& file) {
                val item = val::object();
                item.set("path", file.path);
                item.set("bytes", bytesOut(file.bytes));
                return item;
            }));
    out.set("archiveName", output.archiveName);
    out.set("problems", messagesOut(output.problems));
    return out;
}

// {path, bytes, encoding: "detect", "utf8" or "cp866", lossy, replace, storeAs,
//  storedBefore: the paths stored before it in the same put}
PageTextInput textIn(const val& input) {
    PageTextInput text;
    text.path = input["path"].as<std::string>();
    text.bytes = bytesIn(input["bytes"]);
    const std::string encoding = input["encoding"].as<std::string>();
    if (encoding == "utf8") text.encoding = TextEncoding::utf8;
    if (encoding == "cp866") text.encoding = TextEncoding::cp866;
    text.lossy = input["lossy"].as<bool>();
    text.replace = input["replace"].as<bool>();
    text.storeAs = input["storeAs"].as<std::string>();
    if (!input["storedBefore"].isUndefined()) {
        text.storedBefore = emscripten::vecFromJSArray<std::string>(input["storedBefore"]);
    }
    return text;
}

// Whether a file of `bytes` bytes has an Agat image's length, one volume or two: such a file
// opens as an image whatever its name.
bool isImageLength(double bytes) {
    const ImageLength length = imageLengthOf(std::uint64_t(bytes));
    return length == ImageLength::oneVolume || length == ImageLength::twoVolumes;
}

PageImage openImage(const std::string& name, const val& bytes) {
    return PageImage(name, bytesIn(bytes));
}

// {image: a PageImage or null, problems}
val blankImage(const std::string& name, const std::string& title, bool lossy) {
    std::vector<PageMessage> problems;
    auto image = PageImage::blank(name, title, lossy, problems);
    val out = val::object();
    out.set("image", image ? val(std::move(*image)) : val::null());
    out.set("problems", messagesOut(problems));
    return out;
}

std::string nameOf(PageImage& image) {
    return image.name();
}

// The image's length without a copy of its bytes, which the controls ask on every draw.
double byteLengthOf(PageImage& image) {
    return double(image.bytes().size());
}

val bytesOf(PageImage& image) {
    return bytesOut(image.bytes());
}

// The image's bytes seen in place in the module's memory, without a copy: for a comparison
// made at once, since the view is void once the memory grows.
val bytesViewOf(PageImage& image) {
    const std::vector<std::uint8_t>& bytes = image.bytes();
    return val(emscripten::typed_memory_view(bytes.size(), bytes.data()));
}

// {heapInUse, memoryBytes}: the bytes the module's heap has given out and not taken back, and
// the size of its memory, which can grow but never shrinks. Closing an image gives its share
// of the first back.
val memoryUse() {
    val out = val::object();
    out.set("heapInUse", double(mallinfo().uordblks));
    out.set("memoryBytes", double(emscripten_get_heap_size()));
    return out;
}

// The findings, then the notes, each message with `note` saying which it is: a note is
// no damage, so a volume with notes alone is still sound.
val checkOf(PageImage& image) {
    const PageCheck check = image.check();
    val out = val::array();
    for (const auto& [messages, note] :
         {std::pair{&check.findings, false}, std::pair{&check.notes, true}}) {
        for (const PageMessage& message : *messages) {
            val item = messageOut(message);
            item.set("note", note);
            out.call<void>("push", item);
        }
    }
    return out;
}

// {messages, unstorable, storedAs}
val putInto(PageImage& image, unsigned part, const val& input) {
    const PagePut put = image.put(part, textIn(input));
    val out = val::object();
    out.set("messages", messagesOut(put.messages));
    out.set("unstorable", put.unstorable);
    out.set("storedAs", put.storedAs);
    return out;
}

val removeFrom(PageImage& image, unsigned part, unsigned file, bool force) {
    return messagesOut(image.remove(part, file, force));
}

val renameIn(PageImage& image, unsigned part, unsigned file, const std::string& name) {
    return messagesOut(image.rename(part, file, name));
}

val lockIn(PageImage& image, unsigned part, unsigned file, bool locked) {
    return messagesOut(image.setLocked(part, file, locked));
}

}  // namespace

EMSCRIPTEN_BINDINGS(agat_page) {
    emscripten::class_<PageImage>("PageImage")
        .function("name", &nameOf)
        .function("volumes", &PageImage::volumes)
        .function("lengthWarning", &PageImage::lengthWarning)
        .function("bytes", &bytesOf)
        .function("byteLength", &byteLengthOf)
        .function("bytesView", &bytesViewOf)
        .function("unsaved", &PageImage::unsaved)
        .function("markSaved", &PageImage::markSaved)
        .function("catalog", &pageCatalog)
        .function("content", &pageContent)
        .function("allTexts", &pageOutputFiles)
        .function("check", &checkOf)
        .function("put", &putInto)
        .function("remove", &removeFrom)
        .function("rename", &renameIn)
        .function("setLocked", &lockIn);
    emscripten::function("openImage", &openImage);
    emscripten::function("isImageLength", &isImageLength);
    emscripten::function("blankImage", &blankImage);
    emscripten::function("memoryUse", &memoryUse);
}

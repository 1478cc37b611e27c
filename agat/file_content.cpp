/*
 * Turns the output options into a form and gathers a stored file's pieces into one string in
 * memory, as raw bytes or converted text.
 */
#include "file_content.h"

#include "command_line.h"
#include "tool_context.h"
#include "volume.h"

OutputForm outputFormOf(const CommandLine& line) {
    return {line.has("--raw"), encodingOf(line), line.has("--crlf")};
}

std::string contentOf(Volume& volume, const StoredFile& file, const OutputForm& form) {
    std::string content;
    // Raw wins: encoding and crlf have no effect on stored bytes.
    if (form.raw) {
        volume.readRaw(file, [&](auto piece) { content.append(piece.begin(), piece.end()); });
    } else {
        volume.readText(
            file, [&](auto piece) { appendOutputText(piece, form.encoding, form.crlf, content); });
    }
    return content;
}

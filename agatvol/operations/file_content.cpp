/*
 * Gathers a file's pieces into one string, either as stored bytes or as text converted piece by
 * piece on the way.
 */
#include "file_content.h"

#include "volume.h"

std::string contentOf(Volume& volume, const StoredFile& file, const OutputForm& form) {
    std::string content;
    if (form.raw) {
        volume.readRaw(file, [&](auto piece) { content.append(piece.begin(), piece.end()); });
    } else {
        volume.readText(
            file, [&](auto piece) { appendOutputText(piece, form.encoding, form.crlf, content); });
    }
    return content;
}

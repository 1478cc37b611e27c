#pragma once

#include <cstdint>
#include <span>
#include <string>

// What the Agat codes of a text or a name become on a PC, in one place for every program.

enum class TextEncoding { utf8, cp866 };

// A text as read from an image, appended to `out` as it goes out to a file or a terminal: the
// codes up to the first text end (0x00), or all of them when there is none, in UTF-8 or code
// page 866, each line end (0x8D) as LF, or CR LF when `crlf`. The control codes the Agat has
// (BEL, LF, CR) stay themselves, as in the file the text came from, not the pictures a PC
// screen shows for them.
void appendOutputText(std::span<const std::uint8_t> agatText, TextEncoding encoding, bool crlf,
                      std::string& out);

// Agat codes of a name or title as code page 866, code by code, a line end code as CR: names
// have no line ends, and what shows them decides what a CR becomes.
std::string agatToCp866(std::span<const std::uint8_t> codes);

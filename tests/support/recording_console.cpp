/*
 * Appends everything shown to one growing list of cells, and answers reads from a queue of
 * scripted lines.
 */
#include "recording_console.h"

RecordingConsole::RecordingConsole(std::vector<std::string> lines, std::uint8_t startAttribute)
    : lines_(lines.begin(), lines.end()), attribute_(startAttribute) {}

void RecordingConsole::write(std::string_view cp866Text) {
    for (char c : cp866Text) cells.push_back({std::uint8_t(c), attribute_});
}

bool RecordingConsole::readLine(std::string& cp866Line) {
    // The screen shows the typed line and the Enter that ends it.
    if (lines_.empty()) {
        cp866Line.clear();
        write("\r\n");
        return false;
    }
    cp866Line = lines_.front();
    lines_.pop_front();
    // The echo goes through write, so typed text lands in cells with the attribute set at that
    // moment, as program output does.
    write(cp866Line);
    write("\r\n");
    return true;
}

std::string RecordingConsole::text() const {
    std::string out;
    for (const Cell& cell : cells) out += char(cell.code);
    return out;
}

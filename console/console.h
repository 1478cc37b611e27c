#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host_encoding.h"

// The colour text screen and keyboard as both programs use them.
//
// Text is code page 866. The attribute byte is the PC's: bits 0-3 foreground (0-15),
// bits 4-6 background (0-7), bit 7 blink. CR returns to the first column, LF moves down
// (scrolling at the bottom), BEL rings; a line end is CR LF.
class Console {
  public:
    virtual ~Console() = default;

    // Writes at the cursor in the current attribute.
    virtual void write(std::string_view cp866Text) = 0;
    void write(char cp866Code) { write(std::string_view(&cp866Code, 1)); }
    void writeLine(std::string_view cp866Text);
    // Text that came from the host as it stands (a path from the command line); shown
    // byte for byte, without conversion.
    virtual void writeHostText(std::string_view hostText) = 0;

    virtual std::uint8_t attribute() const = 0;
    virtual void setAttribute(std::uint8_t attribute) = 0;
    // The background stays; blink is cleared.
    void setForeground(std::uint8_t colour) { setAttribute((attribute() & 0x70) | colour); }
    // Foreground and blink stay.
    void setBackground(std::uint8_t colour) {
        setAttribute((attribute() & 0x8F) | std::uint8_t(colour << 4));
    }
    // The whole screen blank in the current attribute, cursor top left.
    virtual void clearScreen() = 0;

    // Waits until a key is pressed and takes it; a key typed ahead is taken at once.
    virtual void readKey() = 0;
    // Reads one line as the user types it and gives it without its line end. At the end of
    // input there is no line: the result is false and the line is empty.
    virtual bool readLine(std::string& cp866Line) = 0;
    // Skips blanks and empty lines, then takes one blank-delimited word of the line and
    // discards the rest. A word that is not a signed integer, or the end of input, ends the
    // run with the run-time error 106. Numbers beyond the range saturate.
    std::int64_t readInteger();

    // How many programs share the console window the dialogue is on: 1 when it was opened
    // for this program alone (a double-click in Explorer) and closes as the program ends; 0
    // where there is no such window or it cannot be told.
    virtual unsigned programsSharingWindow() const { return 0; }

    // How the host writes text: for file names made from typed text.
    virtual const HostEncoding& hostEncoding() const = 0;
    // Makes everything written so far visible.
    virtual void flush() = 0;
    // Makes everything written so far visible soon: within some tens of milliseconds, and
    // at the latest before the next wait for input or the end of the run.
    virtual void showSoon() { flush(); }
    // Gives the screen and keyboard back as they were found and shows everything written;
    // the run calls it before its last words.
    virtual void finish() { flush(); }
};

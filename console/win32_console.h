#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "console.h"
#include "flush_schedule.h"
#include "host_encoding.h"
#include "line_reader.h"

// The console on Windows. On a real console the attribute byte is the console's own: the
// text attribute is set with each change, the program starts in the attribute shown at the
// cursor and gives back the one it found; code page 866 is shown through its Unicode
// glyphs whatever the console's code page; keys come from the console's input events.
// When standard output is redirected it receives the dialogue as code page 866 bytes
// without colours; when standard input is, lines are read from it as code page 866 bytes
// and echoed, so that a transcript reads like the screen.
class Win32Console final : public Console {
  public:
    Win32Console();
    ~Win32Console() override;

    using Console::write;
    void write(std::string_view cp866Text) override;
    void writeHostText(std::string_view hostText) override;
    std::uint8_t attribute() const override { return attribute_; }
    void setAttribute(std::uint8_t attribute) override { attribute_ = attribute; }
    void clearScreen() override;
    void readKey() override;
    bool readLine(std::string& cp866Line) override;
    unsigned programsSharingWindow() const override;
    // Paths and file names are UTF-8 inside the programs; the host layer widens them.
    const HostEncoding& hostEncoding() const override { return encoding_; }
    void flush() override;
    void showSoon() override;
    void finish() override;

  private:
    void showAttribute();
    void appendGlyph(std::uint8_t cp866Code);
    std::optional<KEY_EVENT_RECORD> nextKeyDown();
    bool editLine(std::string& cp866Line);
    void eraseLastEcho();

    HANDLE input_;
    HANDLE output_;
    bool inputIsConsole_;
    bool outputIsConsole_;
    HostEncoding encoding_ = HostEncoding::utf8();
    LineReader redirectedInput_;
    std::wstring pendingText_;  // for the console
    std::string pendingBytes_;  // for a redirected output
    std::uint8_t attribute_;
    int shownAttribute_ = -1;
    FlushSchedule schedule_;  // what the console has been told, -1 before the first
};

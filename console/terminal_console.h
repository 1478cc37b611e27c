#pragma once

#include <cstdint>
#include <string>

#include "console.h"
#include "flush_schedule.h"
#include "host_encoding.h"
#include "line_reader.h"
#include "terminal_guard.h"

// The console on a POSIX terminal: standard input and output, colours as ANSI control
// sequences, text in the locale's encoding. When standard output is not a terminal it
// receives the same text without any control sequence; when standard input is not a
// terminal, the lines taken from it are echoed so that a transcript reads like the screen.
class TerminalConsole final : public Console {
  public:
    TerminalConsole();
    ~TerminalConsole() override;

    void write(std::string_view cp866Text) override;
    void writeHostText(std::string_view hostText) override;
    std::uint8_t attribute() const override { return attribute_; }
    void setAttribute(std::uint8_t attribute) override { attribute_ = attribute; }
    void clearScreen() override;
    void readKey() override;
    bool readLine(std::string& cp866Line) override;
    const HostEncoding& hostEncoding() const override { return encoding_; }
    void flush() override;
    void showSoon() override;
    // Gives the terminal its own colours and modes back; the destructor does it once more.
    void finish() override;

  private:
    void showAttribute();
    std::string readKeyBytes();

    HostEncoding encoding_;
    TerminalGuard guard_;
    LineReader input_;
    std::string output_;
    std::string keysAhead_;
    FlushSchedule schedule_;
    std::uint8_t attribute_;
    std::uint8_t shownAttribute_;
};

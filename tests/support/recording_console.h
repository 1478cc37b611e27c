#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "console.h"

// A console that keeps every character written with the attribute it was written in, and
// answers reads from a script of lines. Keys are always available; each pause is noted
// with the number of characters written before it. Its window is shown for as many
// programs as a test sets.
class RecordingConsole final : public Console {
  public:
    struct Cell {
        std::uint8_t code;
        std::uint8_t attribute;
    };

    explicit RecordingConsole(std::vector<std::string> lines = {},
                              std::uint8_t startAttribute = 0x07);

    void write(std::string_view cp866Text) override;
    void writeHostText(std::string_view hostText) override { write(hostText); }
    std::uint8_t attribute() const override { return attribute_; }
    void setAttribute(std::uint8_t attribute) override { attribute_ = attribute; }
    void clearScreen() override { clears.push_back(cells.size()); }
    void readKey() override { pauses.push_back(cells.size()); }
    bool readLine(std::string& cp866Line) override;
    unsigned programsSharingWindow() const override { return windowPrograms; }
    const HostEncoding& hostEncoding() const override { return encoding_; }
    void flush() override { flushedAt.push_back(cells.size()); }
    void showSoon() override { shownSoonAt.push_back(cells.size()); }

    // Everything written, as code page 866 bytes.
    std::string text() const;

    std::vector<Cell> cells;
    std::vector<std::size_t> clears;
    std::vector<std::size_t> pauses;
    std::vector<std::size_t> flushedAt;    // characters written at each flush
    std::vector<std::size_t> shownSoonAt;  // characters written when asked to show them soon
    unsigned windowPrograms = 0;           // the programs its window is shown for

  private:
    std::deque<std::string> lines_;
    std::uint8_t attribute_;
    HostEncoding encoding_ = HostEncoding::utf8();
};

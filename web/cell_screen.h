#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console.h"

// A screen that keeps what is written to it as rows of cells, each a character with the PC
// attribute it was written in, for the page to draw: the catalog the extractor shows on a
// console is drawn from the very same calls. It has no keyboard: a pause goes on at once.
class CellScreen final : public Console {
  public:
    struct Cell {
        char32_t character;
        std::uint8_t attribute;
    };

    void write(std::string_view cp866Text) override;
    void writeHostText(std::string_view hostText) override { write(hostText); }
    std::uint8_t attribute() const override { return attribute_; }
    void setAttribute(std::uint8_t attribute) override { attribute_ = attribute; }
    void clearScreen() override { rows_.assign(1, {}); }
    void readKey() override {}
    bool readLine(std::string& cp866Line) override {
        cp866Line.clear();
        return false;
    }
    const HostEncoding& hostEncoding() const override { return encoding_; }
    void flush() override {}

    // The rows written, the last one even when it is empty.
    const std::vector<std::vector<Cell>>& rows() const { return rows_; }

  private:
    std::vector<std::vector<Cell>> rows_{1};
    std::size_t column_ = 0;
    std::uint8_t attribute_ = 0x07;
    HostEncoding encoding_ = HostEncoding::utf8();
};

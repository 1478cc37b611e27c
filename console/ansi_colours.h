#pragma once

#include <cstdint>
#include <string>

// A terminal cannot tell its colours, so the attribute a program starts with stands for
// the terminal's own colours, whatever they are.
constexpr std::uint8_t TERMINAL_DEFAULT_ATTRIBUTE = 0x07;

// The SGR control sequence that shows text in the given attribute.
std::string sgrForAttribute(std::uint8_t attribute);

constexpr const char* ERASE_DISPLAY = "\x1b[H\x1b[2J";

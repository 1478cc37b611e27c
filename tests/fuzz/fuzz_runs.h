#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Whole in-process runs over arbitrary bytes, for the fuzzers and for replaying their seeds
// and findings. Each returns an empty string when the run kept its promises, or what it
// broke.
//
// Extraction input: a flags byte (bit 0: answer 2 at the part prompt), a name length byte
// (taken modulo 41), the typed name, then the image.
std::string fuzzExtraction(const std::uint8_t* data, std::size_t size);

// Import input: a flags byte (bit 0: part 2), two bytes of input length (little-endian),
// the input text, then the image.
std::string fuzzImport(const std::uint8_t* data, std::size_t size);

// agat input: a flags byte (bit 0: part 2, bit 2: code page 866 texts), then the image,
// which is listed (as text, as JSON and with lengths), has every text taken out of it and
// every file written out raw, is checked, gets a text put on it and has every file removed.
std::string fuzzAgat(const std::uint8_t* data, std::size_t size);

// Inputs in those formats built from an image and a name or a text, for seeds.
std::vector<std::uint8_t> extractionInput(bool secondPart, const std::string& name,
                                          const std::vector<std::uint8_t>& image);
std::vector<std::uint8_t> importInput(bool secondPart, const std::vector<std::uint8_t>& text,
                                      const std::vector<std::uint8_t>& image);
std::vector<std::uint8_t> agatInput(std::uint8_t flags, const std::vector<std::uint8_t>& image);

#pragma once
// A strict little PNG reader for the tests: checks the signature, every chunk's CRC, the zlib header and
// Adler-32, and inflates stored and fixed-Huffman blocks (what the writer emits). Answers the pixels of an
// 8-bit RGBA image, or an error saying what was wrong.
#include <cstdint>
#include <string>
#include <vector>

namespace render_test {

struct DecodedPng {
  std::string error;  // empty when the file is good
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first
  std::vector<std::string> chunkTypes;
};

DecodedPng DecodePng(const std::string& file);

}  // namespace render_test

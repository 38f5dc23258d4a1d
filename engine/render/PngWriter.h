#pragma once
// Writes a frame as a PNG image (8-bit RGBA, no interlace). The encoder is our own and small: the zlib
// stream is either stored blocks (no compression) or one block of fixed Huffman codes over matches with
// the previous pixel and the pixel above, which shrinks the flat areas of interface frames a hundredfold
// at little cost. Either form is a valid PNG for every reader.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/FrameBuffer.h"

namespace engine {

enum class PngCompression { Stored, Fast };

class PngWriter {
 public:
  static std::string Encode(const FrameBuffer& frame, PngCompression compression = PngCompression::Fast);
  // Through Files::WriteAll (atomic replace); false, logged, when it cannot be written.
  static bool Write(const std::filesystem::path& path, const FrameBuffer& frame,
                    PngCompression compression = PngCompression::Fast);

  static uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);
  static uint32_t Adler32(std::string_view bytes);
};

}  // namespace engine

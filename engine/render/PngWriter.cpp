/*
 * Builds a complete PNG in memory and hands the bytes to Files::WriteAll. Encode puts a filter
 * byte before each row, wraps the rows in a zlib stream that ends with the Adler-32 of the
 * uncompressed bytes, and places that stream in an IDAT chunk between IHDR and IEND. PutChunk
 * frames each chunk with its length and CRC-32. The fast path sends its symbols through BitWriter,
 * which packs codes of uneven length into bytes; the stored path writes whole bytes directly.
 */
#include "engine/render/PngWriter.h"

#include <array>
#include <vector>

#include "engine/log/Log.h"
#include "engine/kernel/Files.h"

namespace engine {

namespace {

// Built on first use. Entry n is the CRC state left after shifting byte n through eight steps of
// the reflected polynomial: 128 shifts down to 1 in seven steps, and the eighth makes table[128]
// equal to 0xEDB88320.
const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// Both PNG fields and the zlib checksum are big-endian. Shifting keeps the result independent of
// the machine's byte order.
void PutBig32(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

// The length counts the data alone, while the CRC covers the type and the data, so those two are
// joined in one string first.
void PutChunk(std::string& out, const char type[4], std::string_view data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  std::string body(type, 4);
  body.append(data);
  out.append(body);
  PutBig32(out, PngWriter::Crc32(body));
}

// Deflate bits go out least significant first.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void Bits(uint32_t value, int count) {
    // Fewer than 8 bits wait between calls, so the 64-bit accumulator has ample room. The value
    // must have no bits set above count, or they would spill into the next field.
    acc_ |= static_cast<uint64_t>(value) << used_;
    used_ += count;
    while (used_ >= 8) {
      out_.push_back(static_cast<char>(acc_ & 0xFF));
      acc_ >>= 8;
      used_ -= 8;
    }
  }
  // Huffman codes are defined most significant bit first.
  void Code(uint32_t code, int length) {
    // Bits sends the lowest bit first, so the code is mirrored: the 7-bit code 0000001 is passed
    // on as 1000000.
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    Bits(reversed, length);
  }
  // Pads the last byte with zero bits. It belongs after the final symbol, since padding in
  // mid-stream would be read as data.
  void Flush() {
    if (used_ > 0) out_.push_back(static_cast<char>(acc_ & 0xFF));
    acc_ = 0;
    used_ = 0;
  }

 private:
  std::string& out_;
  uint64_t acc_ = 0;
  int used_ = 0;
};

// The fixed code table of deflate: 65 becomes 0x71 in 8 bits, 200 becomes 0x1C8 in 9 bits, and
// 256, the end of the block, is seven zero bits.
void FixedLiteral(BitWriter& w, int symbol) {
  if (symbol < 144)
    w.Code(0x30 + symbol, 8);
  else if (symbol < 256)
    w.Code(0x190 + (symbol - 144), 9);
  else if (symbol < 280)
    w.Code(symbol - 256, 7);
  else
    w.Code(0xC0 + (symbol - 280), 8);
}

// Index i stands for length symbol 257 + i; the base is the shortest length it covers and the
// extra bits add the rest. The distance tables below work the same way.
constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void FixedMatch(BitWriter& w, int length, int distance) {
  // Takes the largest base that does not exceed the length. Length 20 stops at index 12 (base 19),
  // giving symbol 269 and the value 1 in two extra bits. The search has no lower stop, so length
  // must be at least 3 and distance at least 1.
  int li = 28;
  while (kLengthBase[li] > length) --li;
  FixedLiteral(w, 257 + li);
  if (kLengthExtra[li]) w.Bits(length - kLengthBase[li], kLengthExtra[li]);
  int di = 29;
  while (kDistBase[di] > distance) --di;
  w.Code(di, 5);
  if (kDistExtra[di]) w.Bits(distance - kDistBase[di], kDistExtra[di]);
}

void DeflateStored(std::string& out, std::string_view data) {
  size_t pos = 0;
  // The body runs at least once, so empty data still yields the final block a valid stream needs.
  // 70000 bytes become blocks of 65535 and 4465, as the length field has 16 bits.
  do {
    const size_t n = std::min<size_t>(65535, data.size() - pos);
    const bool last = pos + n == data.size();
    out.push_back(static_cast<char>(last ? 1 : 0));
    out.push_back(static_cast<char>(n & 0xFF));
    out.push_back(static_cast<char>(n >> 8));
    // The length is followed by its ones' complement, which readers compare with it.
    out.push_back(static_cast<char>(~n & 0xFF));
    out.push_back(static_cast<char>((~n >> 8) & 0xFF));
    out.append(data.substr(pos, n));
    pos += n;
  } while (pos < data.size());
}

// Greedy matching against two candidates only: the pixel to the left and the pixel above (with its
// row's filter byte). That finds the runs interface frames are made of without any search structure.
void DeflateFast(std::string& out, std::string_view data, size_t stride) {
  BitWriter w(out);
  w.Bits(1, 1);  // final block
  w.Bits(1, 2);  // fixed Huffman codes
  const size_t n = data.size();
  // Deflate reaches back at most 32768 bytes. With 4 bytes per pixel and the filter byte, rows up
  // to 8191 pixels wide fit; for wider ones 0 switches the candidate above off.
  const size_t candidates[2] = {4, stride <= 32768 ? stride : 0};
  size_t i = 0;
  while (i < n) {
    size_t bestLength = 0, bestDistance = 0;
    for (size_t d : candidates) {
      if (d == 0 || d > i) continue;
      size_t length = 0;
      // A match may run past i into bytes it is itself producing, because a reader copies byte by
      // byte. One match at distance 4 can therefore repeat a single pixel up to 258 bytes.
      const size_t limit = std::min<size_t>(258, n - i);
      while (length < limit && data[i + length] == data[i + length - d]) ++length;
      // On a tie the first candidate, the pixel to the left, stays.
      if (length > bestLength) bestLength = length, bestDistance = d;
    }
    if (bestLength >= 3) {
      FixedMatch(w, static_cast<int>(bestLength), static_cast<int>(bestDistance));
      i += bestLength;
    } else {
      FixedLiteral(w, static_cast<uint8_t>(data[i]));
      ++i;
    }
  }
  FixedLiteral(w, 256);
  w.Flush();
}

}  // namespace

uint32_t PngWriter::Crc32(std::string_view bytes, uint32_t crc) {
  const auto& table = CrcTable();
  // Inverting on entry and on exit lets calls be chained: passing the result for one piece as crc
  // for the next gives the CRC of both joined.
  uint32_t c = crc ^ 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t PngWriter::Adler32(std::string_view bytes) {
  // Starting a at 1 makes the checksum of empty input 1. A single byte 97 gives a = b = 98, so
  // 0x00620062.
  uint32_t a = 1, b = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    // 5552 bytes is the most that can be summed before the 32-bit sums must be reduced.
    const size_t end = std::min(bytes.size(), i + 5552);
    for (; i < end; ++i) {
      a += static_cast<unsigned char>(bytes[i]);
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  return (b << 16) | a;
}

std::string PngWriter::Encode(const FrameBuffer& frame, PngCompression compression) {
  const size_t rowBytes = static_cast<size_t>(frame.width()) * 4;
  std::string raw;
  raw.reserve((rowBytes + 1) * frame.height());
  for (int row = 0; row < frame.height(); ++row) {
    raw.push_back('\0');  // filter: none
    raw.append(reinterpret_cast<const char*>(frame.Row(row)), rowBytes);
  }

  std::string z;
  z.push_back(static_cast<char>(0x78));
  z.push_back(static_cast<char>(0x01));  // 0x7801 is a multiple of 31, as the header check requires
  if (compression == PngCompression::Stored)
    DeflateStored(z, raw);
  else
    DeflateFast(z, raw, rowBytes + 1);
  PutBig32(z, Adler32(raw));

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  PutBig32(ihdr, static_cast<uint32_t>(frame.width()));
  PutBig32(ihdr, static_cast<uint32_t>(frame.height()));
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IDAT", z);
  PutChunk(png, "IEND", {});
  return png;
}

bool PngWriter::Write(const std::filesystem::path& path, const FrameBuffer& frame,
                      PngCompression compression) {
  if (frame.width() < 1 || frame.height() < 1) {  // an image file cannot be empty
    Log::Error("Png: nothing to write into " + path.string() + ": the frame is empty");
    return false;
  }
  return Files::WriteAll(path, Encode(frame, compression));
}

}  // namespace engine

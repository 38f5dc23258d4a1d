/*
 * Turns a PNG held in a string back into pixels, throwing inside and reporting outside. DecodePng
 * walks the chunks, joins the IDAT data and passes it to Inflate, which draws bits through
 * BitReader and symbols through FixedSymbol, then checks the sum. Helpers signal bad input with
 * std::runtime_error, and DecodePng turns that into the error text. Fields filled before a failure
 * keep their values, so callers test error first.
 */
#include "PngDecoder.h"

#include <array>
#include <stdexcept>

namespace render_test {

namespace {

// Works bit by bit with the reflected polynomial, so no table is needed. Empty input gives 0,
// because the start value and the final XOR cancel.
uint32_t Crc(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// Reads big-endian. The uint8_t casts stop a negative char from spreading its sign bit into the
// higher bytes.
uint32_t Big32(const std::string& s, size_t at) {
  if (at + 4 > s.size()) throw std::runtime_error("truncated");
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
         (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

class BitReader {
 public:
  // Keeps a reference, so the string must outlive the reader. The end is exclusive.
  BitReader(const std::string& s, size_t start, size_t end) : s_(s), pos_(start), end_(end) {}
  uint32_t Bits(int n) {
    uint32_t v = 0;
    // The first bit read is the lowest: a byte 0x03 gives Bits(1) = 1, then Bits(2) = 1. With n =
    // 0 nothing is consumed.
    for (int i = 0; i < n; ++i) v |= Bit() << i;
    return v;
  }
  uint32_t Bit() {
    if (pos_ >= end_) throw std::runtime_error("deflate stream runs past its end");
    uint32_t b = (uint8_t(s_[pos_]) >> bit_) & 1u;
    if (++bit_ == 8) bit_ = 0, ++pos_;
    return b;
  }
  void Align() {
    if (bit_) bit_ = 0, ++pos_;
  }
  // Ignores the bit offset, so Align must come first.
  uint8_t Byte() {
    if (pos_ >= end_) throw std::runtime_error("stored block runs past its end");
    return uint8_t(s_[pos_++]);
  }
  size_t pos() const { return pos_; }

 private:
  const std::string& s_;
  size_t pos_, end_;
  int bit_ = 0;
};

// Fixed Huffman literal/length symbol: codes read most significant bit first.
int FixedSymbol(BitReader& r) {
  uint32_t code = 0;
  for (int len = 1; len <= 9; ++len) {
    code = (code << 1) | r.Bit();
    // The ranges are tried from the shortest code up. Seven zero bits give 256, the end of a
    // block; 'A' (65) is the eight-bit code 0x71.
    if (len == 7 && code <= 0x17) return int(code) + 256;
    if (len == 8 && code >= 0x30 && code <= 0xBF) return int(code - 0x30);
    if (len == 8 && code >= 0xC0 && code <= 0xC7) return int(code - 0xC0) + 280;
    if (len == 9 && code >= 0x190) return int(code - 0x190) + 144;
  }
  throw std::runtime_error("bad fixed code");
}

constexpr std::array<int, 29> kLenBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
// Extra bits add to the base at the same index: symbol 266 has index 9, base 13 and one extra bit,
// so it means 13 or 14.
constexpr std::array<int, 29> kLenExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

std::string Inflate(const std::string& z) {
  if (z.size() < 6) throw std::runtime_error("zlib stream too short");
  const uint8_t cmf = uint8_t(z[0]), flg = uint8_t(z[1]);
  if ((cmf & 0x0F) != 8 || ((cmf << 8) | flg) % 31 != 0 || (flg & 0x20))
    throw std::runtime_error("bad zlib header");
  // The last four bytes are the checksum, so the bit reader must stop before them.
  BitReader r(z, 2, z.size() - 4);
  std::string out;
  bool last = false;
  while (!last) {
    last = r.Bits(1);
    const uint32_t type = r.Bits(2);
    if (type == 0) {
      r.Align();
      uint16_t len = r.Byte();
      len |= uint16_t(r.Byte() << 8);
      uint16_t nlen = r.Byte();
      nlen |= uint16_t(r.Byte() << 8);
      // The second length is the complement of the first: 5 is stored as 05 00 FA FF.
      if (uint16_t(~nlen) != len) throw std::runtime_error("stored length check failed");
      for (int i = 0; i < len; ++i) out.push_back(char(r.Byte()));
    } else if (type == 1) {
      for (;;) {
        const int sym = FixedSymbol(r);
        if (sym < 256) {
          out.push_back(char(sym));
        } else if (sym == 256) {
          break;
        } else {
          const int li = sym - 257;
          // Symbols 286 and 287 have codes but no length, and would index past the tables.
          if (li >= 29) throw std::runtime_error("bad length symbol");
          const int length = kLenBase[li] + int(r.Bits(kLenExtra[li]));
          uint32_t dcode = 0;
          for (int i = 0; i < 5; ++i) dcode = (dcode << 1) | r.Bit();
          if (dcode >= 30) throw std::runtime_error("bad distance symbol");
          const size_t distance = size_t(kDistBase[dcode]) + r.Bits(kDistExtra[dcode]);
          if (distance > out.size()) throw std::runtime_error("distance before the start");
          // Copies one byte at a time because source and target may overlap: distance 1 with
          // length 5 repeats the last byte five times.
          for (int i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
        }
      }
    } else {
      throw std::runtime_error("unexpected block type");
    }
  }
  r.Align();
  uint32_t a = 1, b = 0;
  // a must be updated before b, which sums the new a.
  for (unsigned char c : out) a = (a + c) % 65521, b = (b + a) % 65521;
  if (Big32(z, z.size() - 4) != ((b << 16) | a)) throw std::runtime_error("Adler-32 mismatch");
  if (r.pos() != z.size() - 4) throw std::runtime_error("bytes after the deflate stream");
  return out;
}

}  // namespace

DecodedPng DecodePng(const std::string& file) {
  DecodedPng png;
  try {
    // A file shorter than eight bytes compares unequal and is refused here.
    if (file.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0)
      throw std::runtime_error("bad signature");
    size_t at = 8;
    std::string idat;
    bool ended = false;
    while (!ended) {
      const uint32_t length = Big32(file, at);
      // Twelve is the length, type and CRC fields, four bytes each. Without an IEND the walk
      // reaches the end of the file and Big32 throws.
      if (at + 12 + length > file.size()) throw std::runtime_error("truncated chunk");
      const std::string typeAndData = file.substr(at + 4, 4 + length);
      if (Crc(typeAndData) != Big32(file, at + 8 + length)) throw std::runtime_error("CRC mismatch");
      const std::string type = typeAndData.substr(0, 4), data = typeAndData.substr(4);
      png.chunkTypes.push_back(type);
      if (type == "IHDR") {
        if (data.size() != 13) throw std::runtime_error("bad IHDR");
        png.width = Big32(data, 0);
        png.height = Big32(data, 4);
        if (data.substr(8) != std::string("\x08\x06\x00\x00\x00", 5))
          throw std::runtime_error("not 8-bit RGBA");
      } else if (type == "IDAT") {
        // The zlib stream may be split across chunks, so it is inflated after the walk.
        idat += data;
      } else if (type == "IEND") {
        ended = true;
      }
      at += 12 + length;
    }
    if (at != file.size()) throw std::runtime_error("bytes after IEND");
    const std::string raw = Inflate(idat);
    const size_t stride = size_t(png.width) * 4;
    // A filter byte precedes each row: one pixel needs 1 + 4 = 5 bytes.
    if (raw.size() != (stride + 1) * png.height) throw std::runtime_error("wrong amount of pixel data");
    for (uint32_t row = 0; row < png.height; ++row) {
      if (raw[row * (stride + 1)] != 0) throw std::runtime_error("unexpected row filter");
      png.rgba.insert(png.rgba.end(), raw.begin() + long(row * (stride + 1) + 1),
                      raw.begin() + long((row + 1) * (stride + 1)));
    }
  } catch (const std::exception& e) {
    png.error = e.what();
  }
  return png;
}

}  // namespace render_test

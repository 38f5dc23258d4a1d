/*
 * Checks and converts text without keeping any state between calls. IsValidUtf8 steps over ASCII
 * itself and hands the rest to DecodeUtf8, which holds the strict rules, so a change there changes
 * both. AppendUtf8 goes the other way, and IsDecimalText stands apart: it checks the form of a
 * number and never computes one.
 */
#include "engine/format/NrbfText.h"

#include <cstring>

namespace engine::nrbf {

std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint) {
  if (text.empty()) return 0;
  const auto b0 = static_cast<std::uint8_t>(text[0]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (b0 < 0x80) {
    codePoint = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    value = b0 & 0x1F;
    minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    value = b0 & 0x0F;
    minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    value = b0 & 0x07;
    minimum = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    if ((b & 0xC0) != 0x80) return 0;
    value = (value << 6) | (b & 0x3F);
  }
  // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80. codePoint is written only
  // after this test, so a failed call leaves it untouched.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codePoint = value;
  return length;
}

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    // Plain ASCII, eight bytes at a time.
    std::uint64_t word = 0;
    // The mask tests the top bit of eight bytes at once, so byte order does not matter, and memcpy
    // avoids an unaligned read. One non-ASCII byte in the block sends the loop to the single steps
    // below.
    if (text.size() >= 8 && (std::memcpy(&word, text.data(), 8), (word & 0x8080808080808080ULL) == 0)) {
      text.remove_prefix(8);
      continue;
    }
    if (static_cast<std::uint8_t>(text[0]) < 0x80) {
      text.remove_prefix(1);
      continue;
    }
    char32_t c = 0;
    const std::size_t used = DecodeUtf8(text, c);
    if (used == 0) return false;
    text.remove_prefix(used);
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool IsDecimalText(std::string_view text) {
  // 29 significant digits, a sign and a point fit comfortably.
  if (text.empty() || text.size() > 40) return false;
  std::size_t i = 0;
  if (text[0] == '-') i = 1;
  // Moves i past a run of digits and reports whether there was one, so "-", ".5" and "5." are
  // refused.
  auto digits = [&]() {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > start;
  };
  if (!digits()) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  return i == text.size();
}

}  // namespace engine::nrbf

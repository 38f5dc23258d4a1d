/*
 * Turns arbitrary text into a bounded, single-line form by cutting it first and escaping what is
 * left.
 */
#include "engine/log/Quote.h"

#include <cstdio>

namespace engine {
namespace {

// The limit applies to input bytes before escaping, so the result can be longer than limit.
std::string Escaped(std::string_view text, bool quoted, std::size_t limit) {
  std::string_view kept = text;
  if (kept.size() > limit) {
    kept = kept.substr(0, limit);
    // Never split a character: drop the continuation bytes of a cut one and its lead byte.
    std::size_t end = kept.size();
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // With limit 2, "a" plus a two-byte character has a continuation byte at index 2; end steps
    // back to 1, and only "a" stays.
    kept = kept.substr(0, end);
  }
  std::string out;
  out.reserve(kept.size() + 32);
  if (quoted) out += '"';
  // Unsigned, so UTF-8 bytes from 0x80 up are not taken for negative control characters.
  for (unsigned char c : kept) {
    if (c < 0x20 || c == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      if (quoted && (c == '"' || c == '\\')) out += '\\';
      out += static_cast<char>(c);
    }
  }
  if (kept.size() < text.size()) out += "...";
  if (quoted) out += '"';
  if (kept.size() < text.size()) out += " (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace

std::string Quote(std::string_view text, std::size_t limit) {
  return Escaped(text, true, limit);
}

std::string Printable(std::string_view text, std::size_t limit) {
  return Escaped(text, false, limit);
}

}  // namespace engine

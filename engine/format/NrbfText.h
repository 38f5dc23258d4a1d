#pragma once
// Text checks shared by the stream writer and reader: strict UTF-8 and the invariant decimal notation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::nrbf {

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
// Decodes one code point from the start of `text`; returns the bytes used, 0 when malformed.
std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint);
void AppendUtf8(std::string& out, char32_t codePoint);
// A Char value is one UTF-16 unit that is not half of a surrogate pair.
inline bool IsCharValue(char32_t c) {
  return c <= 0xFFFF && (c < 0xD800 || c > 0xDFFF);
}
// "-?digits(.digits)?" of a sane length.
bool IsDecimalText(std::string_view text);

}  // namespace engine::nrbf

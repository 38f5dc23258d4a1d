/*
 * Strips markup from a string and estimates the size of what remains without font data. Both
 * preferred sizes start from visibleText, so tags take no room, and both use LineWidths: the width
 * takes its longest line, the height its line count.
 */
#include "engine/ui/TextBase.h"

#include <algorithm>
#include <cctype>

namespace engine {

ENGINE_REGISTER(TextBase, Graphic, "TextBase")

void TextBase::Reflect(FieldsBuilder<TextBase>& b) {
  b.Field("text", &TextBase::text)
      .Field("font", &TextBase::font)
      .Field("fontSize", &TextBase::fontSize)
      .Field("alignment", &TextBase::alignment)
      .Field("lineSpacing", &TextBase::lineSpacing)
      .Field("richText", &TextBase::richText);
}

std::string TextBase::visibleText() const {
  if (!richText) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A '<' opens a tag only before a letter, '/' or '#' and with a '>' somewhere after it:
    // "<b>Hi</b>" gives "Hi", while "1 < 2" stays whole.
    if (text[i] == '<' && i + 1 < text.size() &&
        (std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/' || text[i + 1] == '#')) {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

namespace {
// Widths in ems of each line, counting UTF-8 code points: ASCII half an em, the rest a full em.
std::vector<float> LineWidths(const std::string& s) {
  // Starting with one line keeps the list from being empty, which preferredWidth relies on when it
  // dereferences the maximum. "ab\ncde" gives 1.0 and 1.5, so 21 units wide at font size 14.
  std::vector<float> lines{0.0f};
  for (size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c == '\n') {
      lines.push_back(0.0f);
    } else if (c < 0x80) {
      lines.back() += 0.5f;
    } else if ((c & 0xC0) != 0x80) {  // the first byte of a multi-byte character
      lines.back() += 1.0f;
    }
  }
  return lines;
}
}  // namespace

float TextBase::preferredWidth() const {
  auto lines = LineWidths(visibleText());
  return *std::max_element(lines.begin(), lines.end()) * static_cast<float>(fontSize);
}

float TextBase::preferredHeight() const {
  const std::string shown = visibleText();
  // LineWidths counts one line even for an empty string, so no text needs its own answer of zero
  // height.
  if (shown.empty()) return 0.0f;
  const auto lines = static_cast<float>(LineWidths(shown).size());
  return lines * static_cast<float>(fontSize) * 1.15f * lineSpacing;
}

}  // namespace engine

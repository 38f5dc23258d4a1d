#pragma once
// What the two kinds of interface text share: the string (which may hold markup such as <size=60>...</size>,
// kept as written), font, size, alignment and colour. The preferred size is an estimate from the character
// count (narrow for ASCII, square for wider scripts), enough for layout and fitters without a font.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class TextBase : public Graphic {
  ENGINE_TYPE(TextBase)
 public:
  static void Reflect(FieldsBuilder<TextBase>& b);

  std::string text;
  std::string font;  // empty: the built-in font
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  bool richText = true;  // markup is read rather than shown

  // The text as shown: without markup tags when richText is on.
  std::string visibleText() const;
  float preferredWidth() const;
  float preferredHeight() const;
};

}  // namespace engine

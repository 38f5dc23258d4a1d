#pragma once
// A text standing in the world (labels on gates and props), not on a canvas.
#include <string>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class TextMesh : public Component {
  ENGINE_TYPE(TextMesh)
 public:
  static void Reflect(FieldsBuilder<TextMesh>& b);

  std::string text;
  std::string font;
  int fontSize = 0;  // 0: the font's own size
  float characterSize = 1.0f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool richText = true;
};

}  // namespace engine

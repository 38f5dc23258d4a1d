#pragma once
// An outline effect around the graphic of its object: a colour and how far it stands out. The drawing layer
// keeps it as state; the game changes its colour and distance to mark a selection.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace engine {

class Outline : public Component {
  ENGINE_TYPE(Outline)
 public:
  static void Reflect(FieldsBuilder<Outline>& b);

  glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance{1.0f, -1.0f};
};

}  // namespace engine

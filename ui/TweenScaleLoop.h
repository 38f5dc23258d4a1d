#pragma once
// Breathes: grows by a set amount and back, for ever.
#include <glm/glm.hpp>
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class TweenScaleLoop : public engine::Component {
  ENGINE_TYPE(TweenScaleLoop)
 public:
  static void Reflect(engine::FieldsBuilder<TweenScaleLoop>& b);
  glm::vec3 scaleAmountAdd{0.1f};
  float timeMove = 1.0f;
  void OnStart() override;
};

}  // namespace game

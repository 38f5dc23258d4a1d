#pragma once
// An element that pops up from nothing to its own size each time it is enabled.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"

namespace game {

class JuicyPop : public engine::Component {
  ENGINE_TYPE(JuicyPop)
 public:
  static void Reflect(engine::FieldsBuilder<JuicyPop>& b);

  engine::Ease ease = engine::Ease::InOutSine;
  glm::vec3 originalScale{1.0f};
  float transitionTime = 0.3f;

  void OnCreate() override;
  void OnEnable() override;
};

}  // namespace game

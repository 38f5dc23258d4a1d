#pragma once
// Pops its object in from nothing each time it is enabled and, when asked, back out and off after a while;
// both run on unscaled time, so they also play while the game is hard-paused.
#include <glm/glm.hpp>
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"

namespace game {

class ObjectScaler : public engine::Component {
  ENGINE_TYPE(ObjectScaler)
 public:
  static void Reflect(engine::FieldsBuilder<ObjectScaler>& b);
  engine::Ease inEase = engine::Ease::OutBack;
  engine::Ease outEase = engine::Ease::InBack;
  glm::vec3 targetScale{1.0f};
  float duration = 0.3f;
  float delay = 1.0f;
  bool autoDepop = false;
  void OnEnable() override;
};

}  // namespace game

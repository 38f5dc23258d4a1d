#pragma once
// Scales to a size and back, for ever.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"

namespace game {

class YoyoScaler : public engine::Component {
  ENGINE_TYPE(YoyoScaler)
 public:
  static void Reflect(engine::FieldsBuilder<YoyoScaler>& b);
  float targetScale = 1.1f;
  engine::Ease ease = engine::Ease::InOutSine;
  float duration = 1.0f;
  void OnStart() override;
};

}  // namespace game

#pragma once
// One step mark of an achievement row: shown for each step the achievement has, lit once the step is behind.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class AchievementStepIndicator : public engine::Component {
  ENGINE_TYPE(AchievementStepIndicator)

 public:
  static void Reflect(engine::FieldsBuilder<AchievementStepIndicator>& b);

  engine::Ref<engine::Object> onSprite;

  void Set(bool on);
};

}  // namespace game

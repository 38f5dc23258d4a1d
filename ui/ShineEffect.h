#pragma once
// A shine that slides across its rectangle, then rests, for ever.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class ShineEffect : public engine::Component {
  ENGINE_TYPE(ShineEffect)
 public:
  static constexpr float kEndX = 300.0f;
  void OnStart() override;
};

}  // namespace game

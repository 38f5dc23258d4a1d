#pragma once
// The ground marker of an incoming projectile: its inner disc grows from nothing to full size as the
// projectile closes in, and the marker goes once the projectile is gone.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class AreaOfEffectDisplayer : public engine::Component {
 public:
  ENGINE_TYPE(AreaOfEffectDisplayer)

 public:
  static void Reflect(engine::FieldsBuilder<AreaOfEffectDisplayer>& b);

  engine::Ref<engine::Object> growingRadius;
  engine::Ref<engine::Object> maxRadius;
  // Set by whoever makes the marker, in the frame it is made.
  engine::Ref<engine::Object> incomingProjectile;
  float initialDistance = 0.0f;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game

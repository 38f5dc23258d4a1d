#pragma once
// The wobble of a drone bullet's visible part: a sine sway sideways and up and down, mirrored at random per
// bullet, while the bullet itself flies straight.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class DroneBulletController : public engine::Component {
 public:
  ENGINE_TYPE(DroneBulletController)

 public:
  static void Reflect(engine::FieldsBuilder<DroneBulletController>& b);

  float horizontalOffset = 0.0f, horizontalFrequency = 10.0f, horizontalAmplitude = 0.1f;
  float verticalOffset = 0.0f, verticalFrequency = 10.0f, verticalAmplitude = 0.1f;
  float sign = 1.0f;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game

#pragma once
// A bow's string: drawn, with the arrow nocked, while its unit aims; slack and empty otherwise.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class UnitController;

class BowController : public engine::Component {
 public:
  ENGINE_TYPE(BowController)

 public:
  static void Reflect(engine::FieldsBuilder<BowController>& b);

  engine::Ref<UnitController> bowman;
  engine::Ref<engine::Object> restingRope, tightRope, arrow;

  void OnUpdate() override;
};

// Hovers up and down around a height and spins about its own up axis.
class LevitationController : public engine::Component {
 public:
  ENGINE_TYPE(LevitationController)

 public:
  static void Reflect(engine::FieldsBuilder<LevitationController>& b);

  float levitationOffset = 0.0f;
  float levitationAmplitude = 0.1f;
  float levitationSpeed = 2.0f;
  float rotationSpeed = 90.0f;  // degrees per second

  void OnUpdate() override;
};

// Marks the commando's template. The commando carries no weapon of its own: its shot is the unit base's cue.
class CommandoController : public engine::Component {
 public:
  ENGINE_TYPE(CommandoController)
};

}  // namespace game

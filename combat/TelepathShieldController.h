#pragma once
// The telepath's bubble. Hidden until activated; then it follows the middle of the squad and pulses: it
// swells to a size that grows with the squad, holds for `duration` seconds and shrinks away, then rests for
// 1 / `frequency` seconds before the next pulse. Enemies that touch it are pushed back (their own contact
// rule on the "TelepathShield" tag). The visible bubble is the object's first child.
#include <glm/glm.hpp>

#include "engine/kernel/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class TelepathShieldController : public engine::Component {
 public:
  ENGINE_TYPE(TelepathShieldController)

 public:
  static void Reflect(engine::FieldsBuilder<TelepathShieldController>& b);

  glm::vec3 target{0.0f};
  bool isActive = false;
  float duration = 5.0f;     // seconds a pulse holds
  float frequency = 0.05f;   // pulses per second
  engine::RoutineHandle lifeRoutine;

  void OnCreate() override;
  void OnUpdate() override;

  void Activate();
  void Deactivate();
  // The size of a pulse for a squad of `units`.
  static float PulseScale(size_t units) { return 0.3f + 0.02f * static_cast<float>(units); }

 private:
  engine::Routine Life();
  void ShrinkAway();
  engine::Object* Bubble() const;
};

}  // namespace game

#pragma once
// A continuous beam drawn between two points. Every physics step it casts a ray along its own facing; the
// far end snaps onto the first thing the ray meets, sparks fly there, and an enemy or the boss hit by the
// ray loses `damage` (per step, not per second: 0.1 at 50 steps a second is 5 a second). Its owner (a unit
// or a drone) switches the laser object on while it fires and off otherwise.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Tween.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class LaserController : public engine::Component {
 public:
  ENGINE_TYPE(LaserController)

 public:
  static void Reflect(engine::FieldsBuilder<LaserController>& b);

  engine::Ref<engine::Object> t1, t2;  // the drawn beam's start and end
  float damage = 0.1f;
  float contactOffset = 0.05f;
  engine::Ref<engine::LineRenderer> line;
  engine::Ref<engine::ParticleSystem> ps_sparks;
  int affectedEntities = 0;

  void OnStart() override;
  void OnFixedUpdate() override;

  // The owner's controls: shown while firing.
  void Show() { object().SetActive(true); }
  void Hide() { object().SetActive(false); }

 private:
  engine::Tween flicker_;
  float startWidth_ = 1.0f;
};

}  // namespace game

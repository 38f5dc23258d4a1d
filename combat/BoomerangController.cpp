/*
 * The flight has two phases, split by hasSnapped: first the blade is placed on an ellipse in the
 * boomerang's local space, then it is pulled through world space toward the thrower's current
 * position. The boomerang object itself stays where it was thrown, and only its child, the blade,
 * moves. Blade touches arrive through the relay component in either phase, and the catch ends with
 * the whole object destroyed.
 */
#include "combat/BoomerangController.h"

#include <numbers>

#include "combat/Effects.h"
#include "combat/Hits.h"
#include "core/VibrationManager.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "squad/UnitController.h"

namespace game {

ENGINE_REGISTER(BoomerangController, engine::Component, "BoomerangController")
ENGINE_REGISTER(BoomerangBladeRelay, engine::Component, "BoomerangBladeRelay")
ENGINE_REGISTER(BoomerangBulletController, engine::Component, "BoomerangBulletController")

void BoomerangController::Reflect(engine::FieldsBuilder<BoomerangController>& b) {
  b.Field("rotationRadius", &BoomerangController::rotationRadius)
      .Field("angularSpeed", &BoomerangController::angularSpeed)
      .Field("xFactor", &BoomerangController::xFactor)
      .Field("zFactor", &BoomerangController::zFactor)
      .Field("boomerangObject", &BoomerangController::boomerangObject)
      .Field("killZone", &BoomerangController::killZone)
      .Field("incline", &BoomerangController::incline)
      .Field("amplitude", &BoomerangController::amplitude)
      .Field("ps_impact", &BoomerangController::ps_impact)
      .Field("speedRamp", &BoomerangController::speedRamp)
      .Field("damage", &BoomerangController::damage);
}

void BoomerangController::OnStart() {
  origin = glm::vec3(0.0f);
  if (engine::Object* blade = boomerangObject.get()) {
    blade->transform().SetLocalScale(glm::vec3(0.0f));
    engine::DOScale(blade->transform(), 1.0f, 0.3f);
  }
}

void BoomerangController::OnUpdate() {
  engine::Object* blade = boomerangObject.get();
  // Once caught, the blade only shrinks; going on would start another shrink on each frame.
  if (!blade || caught_) return;
  const float dt = engine::Time::deltaTime();
  if (!hasSnapped) {
    rotationCenter = origin + transform().forward() * rotationRadius * zFactor;
    // At the starting angle of 3π/2 the cosine is 0 and the sine -1, so x and z are both 0. With
    // radius 2 and factors of 1, a quarter turn later the blade is at x = 2, z = 2, and after half
    // a turn at its farthest, z = 4.
    posX = xFactor * rotationRadius * std::cos(angle);
    posZ = rotationRadius * zFactor + zFactor * rotationRadius * std::sin(angle);
    blade->transform().SetLocalPosition(glm::vec3(posX, origin.y, posZ));
    angle += angularSpeed * dt;
    // The angle has already advanced, so the blade faces a point that swings sideways slightly
    // ahead of its position.
    const glm::vec3 facing = transform().position() + rotationCenter +
                             std::cos(angle) * amplitude * transform().right() + glm::vec3(0, 1, 0) * incline;
    blade->transform().LookAt(facing);
    // By default this is 11π/4, about 8.64. From 4.71 that is 3.93 radians, or roughly 2 s at 2
    // radians per second.
    if (angle > snappingAngle + 2.0f * std::numbers::pi_v<float>) hasSnapped = true;
    return;
  }
  UnitController* thrower = unit.get();
  // The thrower is needed only for the way back; if it is gone by then, the boomerang vanishes
  // without the shrink.
  if (!thrower) {
    engine::Destroy(&object());
    return;
  }
  // The blade heads for the thrower at the boomerang's own height, not the thrower's.
  const glm::vec3 home(thrower->transform().position().x, transform().position().y,
                       thrower->transform().position().z);
  const glm::vec3 at = blade->transform().position();
  // Each frame closes a share of the remaining gap. With ramp 0.1, dt 0.02 and angularSpeed 2 that
  // is 0.0032, and ramp then grows by speedRamp per frame, so the tenth frame, at ramp 1.0, closes
  // 0.032.
  blade->transform().SetPosition(at + (home - at) * engine::Mathf::Clamp01(ramp * dt * angularSpeed * 0.8f));
  ramp += speedRamp;
  // This distance includes height, so killZone must exceed the height of the boomerang above the
  // thrower for a catch to happen.
  if (glm::distance(blade->transform().position(), thrower->transform().position()) < killZone) {
    caught_ = true;
    engine::Ref<engine::Object> whole(&object());
    engine::DOScale(blade->transform(), 0.0f, 0.3f).OnComplete([whole] {
      if (engine::Object* done = whole.get()) engine::Destroy(done);
    });
  }
}

void BoomerangController::BladeTouched(engine::Collider& other) {
  if (!other.CompareTag("Enemy")) return;
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateLight();
  engine::Object* blade = boomerangObject.get();
  effects::PlayCopy(ps_impact.get(), blade ? blade->transform().position() : transform().position());
  hits::HitEnemyOrBoss(other, damage);
}

void BoomerangBladeRelay::OnTriggerEnter(engine::Collider& other) {
  if (BoomerangController* whole = object().GetComponentInParent<BoomerangController>(true))
    whole->BladeTouched(other);
}

}  // namespace game

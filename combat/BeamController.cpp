/*
 * Activate builds one tween sequence that widens the beam, holds it and closes it again, and the
 * sequence drives all the rest: its update calls Burn for the damage, and its completion destroys
 * the object. Burn reads the beam's current scale, so the area it hurts follows the animation
 * without a timer of its own.
 */
#include "combat/BeamController.h"

#include "combat/BulletController.h"
#include "combat/Effects.h"
#include "combat/Hits.h"
#include "core/VibrationManager.h"
#include "engine/kernel/Camera.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/math/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "flow/CameraController.h"

namespace game {

ENGINE_REGISTER(BeamController, engine::Component, "BeamController")

void BeamController::Reflect(engine::FieldsBuilder<BeamController>& b) {
  b.Field("beam", &BeamController::beam)
      .Field("time", &BeamController::time)
      .Field("affectedEntities", &BeamController::affectedEntities)
      .Field("bulletController", &BeamController::bulletController)
      .Field("ps_decal", &BeamController::ps_decal)
      .Field("hapticSource", &BeamController::hapticSource)
      .Field("audioSource", &BeamController::audioSource)
      .Field("damage", &BeamController::damage);
}

void BeamController::Activate() {
  engine::Object* shaft = beam.get();
  if (!shaft) return;
  // A source bullet replaces the beam's own damage; without one the field's value stands.
  if (BulletController* source = bulletController.get()) damage = source->bulletDamage;
  if (engine::AudioSource* voice = audioSource.get()) {
    voice->pitch = engine::Random::Range(0.9f, 1.0f);
    voice->Play();
  }
  // Height stays at 1 throughout, so the beam has its full length at once and only its width
  // grows.
  shaft->transform().SetLocalScale(glm::vec3(0, 1, 0));
  // The callbacks hold a reference instead of `this` and look it up each time, since the component
  // may be gone when they run.
  engine::Ref<BeamController> self(this);
  beamSequence_ = engine::Tweens::NewSequence();
  beamSequence_.Append(engine::DOScale(shaft->transform(), glm::vec3(1), kGrowSeconds).OnComplete([self] {
    BeamController* beamNow = self.get();
    if (!beamNow) return;
    if (engine::ParticleSystem* decal = beamNow->ps_decal.get())
      effects::PlayCopy(decal, decal->transform().position());
    if (VibrationManager* haptics = VibrationManager::Instance.get())
      haptics->VibrateSource(beamNow->hapticSource.get());
  }));
  beamSequence_.AppendInterval(time);
  // InBack first pulls the opposite way, so the beam, and Burn's radius with it, swells slightly
  // before it closes.
  beamSequence_.Append(
      engine::DOScale(shaft->transform(), glm::vec3(0, 1, 0), kShrinkSeconds).SetEase(engine::Ease::InBack));
  // This is placed at 0.1 s from the start of the sequence, not after the steps above. With the
  // default `time` the sequence lasts 0.7 + 1.5 + 0.3 = 2.5 s, which is where a 2.4 s shake ends.
  beamSequence_.InsertCallback(0.1f, [] {
    if (CameraController* camera = CameraController::Instance.get())
      if (engine::Camera* view = camera->cam.get())
        engine::DOShakePosition(view->transform(), 2.4f, 0.07f, 50, 90.0f, false, true);
  });
  beamSequence_.SetTarget(&object())
      .OnUpdate([self] {
        if (BeamController* beamNow = self.get()) beamNow->Burn();
      })
      .OnComplete([self] {
        if (BeamController* beamNow = self.get()) engine::Destroy(&beamNow->object());
      });
}

void BeamController::Burn() {
  engine::Object* shaft = beam.get();
  if (!shaft) return;
  const glm::vec3 scale = shaft->transform().localScale();
  // At full size, scale 1 on x and z, the length is 1.414 and the radius about 1.27.
  radius = 0.9f * glm::length(glm::vec2(scale.x, scale.z));
  // A damage of 10 with a 0.02 s frame deals 0.2 now, so the loss per second does not depend on
  // the frame rate.
  const float dealt = damage * engine::Time::deltaTime();
  for (engine::Collider* caught : hits::Overlap(shaft->transform().position(), radius, affectedEntities))
    hits::HitEnemyOrBoss(*caught, dealt);
}

}  // namespace game
